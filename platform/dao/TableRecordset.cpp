/*
 * Walks one table through OrderedScan objects kept in a TableScans that passes between recordsets
 * through the connection. The constructor takes the set a closed recordset left, or builds a new
 * one, and release hands it back. Each index name has its own scans, one for each set of fields
 * read, and scan() picks the one for the fields chosen so far. value() records which fields the
 * caller reads of the current row, and endRowReads turns those reads into the fields the next
 * walks read. The first row is read only when settle() finds it still pending.
 */
#include "TableRecordset.h"

#include "AsciiCase.h"
#include "Connection.h"
#include "JetError.h"
#include "OrderedScan.h"
#include "RowReader.h"
#include "SqlName.h"
#include "Statement.h"

#include <algorithm>

namespace dao {
namespace {

// A Seek key and a stored value that SQLite's "=" finds equal, told apart
// only for integers (a stored INTEGER reads as qlonglong) and for text.
bool sameKey(const QVariant &key, const QVariant &stored)
{
    // A stored integer and a key bound as an integer compare as 64-bit values, so a Bool key of
    // true matches a stored 1.
    if (stored.typeId() == QMetaType::LongLong && Statement::bindsAsInteger(key))
        return key.toLongLong() == stored.toLongLong();
    // Text compares exactly, code unit by code unit. Any other pairing counts as different, which
    // sends the caller to a real Seek.
    if (stored.typeId() == QMetaType::QString && key.typeId() == QMetaType::QString)
        return key.toString() == stored.toString();
    return false;
}

} // namespace

TableRecordset::TableRecordset(std::shared_ptr<Connection> connection, const QString &table)
    : Recordset(std::move(connection))
    , m_tableName(this->connection().tableName(table))
{
    m_table = quoteName(m_tableName);
    // A TableScans kept by the connection from an earlier recordset on this table brings its
    // prepared statements and its chosen fields with it.
    m_scans = this->connection().takeTableScans(m_table);
    if (!m_scans) {
        auto rows = std::make_unique<RowReader>(this->connection(), m_table);
        const int fieldCount = rows->fieldNames()->count();
        // A fresh set starts with no fields chosen, so its walks read every field.
        m_scans = std::make_unique<TableScans>(std::move(rows), fieldCount);
    }
    setFieldNames(m_scans->rows->fieldNames());
    // Each field gets one mark starting at 0; m_rowReads starts at 1, so no field counts as read
    // yet.
    m_readMarks.resize(size_t(fieldNames().count()));
    // The empty index name selects the table's own order, which has no keys.
    m_indexScans = &scansOf(QString());
}

TableRecordset::~TableRecordset()
{
    release();
}

TableRecordset::IndexScans &TableRecordset::scansOf(const QString &indexName)
{
    // Index names are looked up with A-Z folded, so "PrimaryKey" and "primarykey" share one entry.
    const QString folded = foldAscii(indexName);
    if (const auto found = m_scans->byIndex.find(folded); found != m_scans->byIndex.end())
        return found->second;
    IndexScans scans;
    if (!indexName.isEmpty()) {
        // Only a named index has keys; when indexKeys throws, byIndex is left unchanged.
        Connection::IndexKeys keys = connection().indexKeys(m_tableName, indexName);
        scans.keyNames = std::move(keys.columns);
        scans.unique = keys.unique;
    }
    for (const QString &key : std::as_const(scans.keyNames))
        scans.keyColumns.append(fieldNames().ordinal(key) + 1);
    // std::unordered_map keeps element addresses across rehashes, so the returned reference can be
    // held in m_indexScans.
    return m_scans->byIndex.emplace(folded, std::move(scans)).first->second;
}

TableRecordset::FieldScan &TableRecordset::scan()
{
    // The scan found here is cached until a change of index or of the chosen fields clears m_scan.
    if (m_scan)
        return *m_scan;
    // operator[] creates an empty entry for a field set not seen before, and its OrderedScan is
    // built below. std::map keeps the entry's address, so m_scan can point into it.
    FieldScan &scan = m_indexScans->byFields[m_scans->scanFields];
    m_scan = &scan;
    if (!scan.scan) {
        QStringList columns;
        // A scan of every field ("*") holds field n in column n + 1 and needs
        // no map: its rows are read by themselves, not again by rowid.
        if (!m_scans->scanFields.empty())
            scan.columnOf.assign(size_t(fieldNames().count()), -1);
        for (int ordinal : m_scans->scanFields) {
            columns.append(quoteName(fieldNames().name(ordinal)));
            // A field's column is its position after the rowid: with fields 1 and 4 chosen, field
            // 1 is column 1 and field 4 is column 2.
            scan.columnOf[size_t(ordinal)] = int(columns.size()); // after the rowid
        }
        // The scan selects the chosen fields, or "*" when none are chosen, in the order of the
        // current index's keys.
        scan.scan = std::make_unique<OrderedScan>(connection(), m_table, m_indexScans->keyNames,
                                                  m_indexScans->keyColumns,
                                                  columns.isEmpty() ? QStringLiteral("*") : columns.join(u", "));
    }
    return scan;
}

void TableRecordset::settle() const
{
    // Const readers such as eof() and value() call this, so the read goes through a const_cast.
    if (m_firstRowPending)
        const_cast<TableRecordset *>(this)->readFirstRow();
}

void TableRecordset::readFirstRow()
{
    // The first row comes from the table's own order whatever index is current. The unnamed index
    // is swapped in for the read and then restored, and m_scan is cleared both times so that
    // scan() looks up each index afresh.
    IndexScans *const current = std::exchange(m_indexScans, &scansOf(QString()));
    m_scan = nullptr;
    startWalk().first();
    m_indexScans = current;
    m_scan = nullptr;
}

OrderedScan &TableRecordset::startWalk()
{
    // Any walk replaces the pending first row, so that row is not read afterwards.
    m_firstRowPending = false;
    // The scan that held the previous row is left first. endRowReads may change the chosen fields,
    // and with them the scan that scan() returns.
    if (m_rowScan)
        m_rowScan->leave();
    endRowReads();
    m_rowFields = &scan();
    m_rowScan = m_rowFields->scan.get();
    return *m_rowScan;
}

const Statement &TableRecordset::wholeRow() const
{
    const Statement &row = *m_rowScan->row();
    // A scan of every field already holds the whole row; otherwise the row is read again by the
    // rowid in column 0.
    return m_rowFields->columnOf.empty() ? row : *m_scans->rows->wholeRow(row.columnInt64(0));
}

void TableRecordset::endRowReads()
{
    // When nothing was read of the row, the chosen fields stay as they are.
    if (m_fieldsRead.empty())
        return;
    ++m_rowReads;
    TableScans &scans = *m_scans;
    // Every field read was already in the scan, so the choice stands.
    if (scans.fieldsChosen && !m_readOutsideScan) {
        m_fieldsRead.clear(); // the scan reads them already
        return;
    }
    // Callers that share the recordset read other fields: the scan reads
    // them all, so that none of them reads its fields in a second query.
    if (scans.fieldsChosen)
        m_fieldsRead.insert(m_fieldsRead.end(), scans.scanFields.begin(), scans.scanFields.end());
    // Sorting and removing duplicates gives FieldSet's ascending form, which serves as the map
    // key: reads of fields 3, 1 and 3 give {1, 3}.
    std::ranges::sort(m_fieldsRead);
    m_fieldsRead.erase(std::unique(m_fieldsRead.begin(), m_fieldsRead.end()), m_fieldsRead.end());
    scans.scanFields.assign(m_fieldsRead.begin(), m_fieldsRead.end());
    for (int ordinal : m_fieldsRead)
        scans.scanReads[size_t(ordinal)] = 1;
    m_fieldsRead.clear();
    scans.fieldsChosen = true;
    m_readOutsideScan = false;
    // The next scan() looks up the scan for the new set of fields.
    m_scan = nullptr;
}

void TableRecordset::noteRead(int ordinal) const
{
    // The mark is set to m_rowReads to record the field as read on this row. The increment in
    // endRowReads makes every mark stale at once, without clearing the vector.
    m_readMarks[size_t(ordinal)] = m_rowReads;
    m_fieldsRead.push_back(ordinal);
    // Once a field outside the scan is found, the flag stays set until endRowReads.
    if (m_scans->fieldsChosen && !m_readOutsideScan)
        m_readOutsideScan = !m_scans->scanReads[size_t(ordinal)];
}

QString TableRecordset::index() const
{
    return m_index;
}

void TableRecordset::changeIndex(const QString &indexName)
{
    // This comparison is exact while scansOf folds case, so a name in other letter case looks up
    // the same entry again.
    if (indexName == m_index)
        return; // callers set the index before every Seek
    try {
        // An unknown index throws from scansOf before m_index changes, and the error is given this
        // file, table and index as its place.
        m_indexScans = &scansOf(indexName);
        // The current row keeps its own scan in m_rowScan; the new index's scan is used from the
        // next Seek or move.
        m_scan = nullptr;
    } catch (const EngineError &error) {
        throw error.at({connection().fileName(), m_tableName, indexName});
    }
    m_index = indexName;
}

void TableRecordset::seek(const QString &comparison, std::span<const QVariant> keys)
{
    // Only equality seeks are supported; any other comparison throws NotSupported.
    if (comparison != u"=")
        throw jetError(JetError::NotSupported);
    if (m_index.isEmpty())
        throw jetError(JetError::NoCurrentIndex);
    // Fewer keys than the index has are accepted, which seeks on the leading keys.
    if (keys.size() > size_t(m_indexScans->keyNames.size()))
        throw jetError(JetError::InvalidArgument);
    // A Null key matches no row: the walk is still started, but scan.seek is not called and
    // NoMatch is set.
    const bool hasNull = std::any_of(keys.begin(), keys.end(), [](const QVariant &key) { return key.isNull(); });
    // The shortcut needs a row that has been read, so it is skipped while the first row is
    // pending. When it applies, the row and its reads stay as they are.
    if (!hasNull && !m_firstRowPending && isCurrentRowOfUniqueKeys(keys)) {
        m_noMatch = false;
        return;
    }
    OrderedScan &scan = startWalk();
    m_noMatch = hasNull || !scan.seek(keys);
}

// True when the index is unique, the keys are all of its keys and the current
// row holds them: the row a Seek finds is that row. Compares only integers
// with integers and text with text, where equality is SQLite's; anything
// else goes to a Seek.
bool TableRecordset::isCurrentRowOfUniqueKeys(std::span<const QVariant> keys) const
{
    // Fewer keys than the index holds could match several rows, so only a full set of keys on a
    // unique index qualifies.
    if (!m_indexScans->unique || keys.size() != size_t(m_indexScans->keyNames.size()) || eof())
        return false;
    const Statement &row = *m_rowScan->row();
    for (size_t i = 0; i < keys.size(); ++i) {
        // keyColumns count from 1 past the rowid, so subtracting one gives the ordinal. rowColumn
        // then finds that field in the current scan's row, or gives -1 when the scan did not read
        // it.
        const int column = rowColumn(m_indexScans->keyColumns[qsizetype(i)] - 1);
        if (column < 0 || !sameKey(keys[i], row.column(column)))
            return false;
    }
    return true;
}

bool TableRecordset::noMatch() const
{
    return m_noMatch;
}

bool TableRecordset::eof() const
{
    settle();
    // The recordset is at Eof when there is no scan yet, or when the scan has no row.
    return !m_rowScan || !m_rowScan->row();
}

void TableRecordset::moveFirst()
{
    startWalk().first();
}

void TableRecordset::moveNext()
{
    endRowReads(); // on a row: Eof settled it
    // When the scan for the current index and fields already holds the row, the walk just steps
    // on.
    if (m_rowScan == scan().scan.get()) {
        m_rowScan->next();
        return;
    }
    // Otherwise the row's keys are taken from the whole row in the new scan's key order, and the
    // new walk goes on from that row's keys and rowid.
    const OrderedScan::Keys keys = scan().scan->keysOf(wholeRow());
    // The rowid is read before startWalk leaves the old scan and its row.
    const qint64 rowid = position();
    startWalk().startAt(keys, rowid, false);
}

void TableRecordset::moveLast()
{
    startWalk().last();
}

long TableRecordset::recordCount() const
{
    // The count statement is prepared once and kept in the TableScans, so later recordsets on the
    // table reuse it.
    PooledStatement &statement = m_scans->count;
    if (!statement)
        statement = connection().statement(QStringLiteral("SELECT count(*) FROM ") + m_table);
    statement->step();
    // count(*) without GROUP BY gives exactly one row, so one step reads it; the reset frees the
    // statement for the next call.
    const long count = long(statement->columnInt64(0));
    statement->reset();
    return count;
}

qint64 TableRecordset::position() const
{
    if (eof()) // settles
        throw jetError(JetError::NoCurrentRecord);
    // Column 0 of every scan's row is the rowid, and it serves as the bookmark.
    return m_rowScan->row()->columnInt64(0);
}

void TableRecordset::moveTo(qint64 position)
{
    // The bookmark is a rowid; a rowid that gives no row throws InvalidBookmark.
    const Statement *row = m_scans->rows->wholeRow(position);
    if (!row)
        throw jetError(JetError::InvalidBookmark);
    const OrderedScan::Keys keys = scan().scan->keysOf(*row);
    // The walk starts from that row's keys and rowid in the current index's order.
    startWalk().startAt(keys, position, true);
}

QVariant TableRecordset::value(int ordinal) const
{
    if (eof()) // settles
        throw jetError(JetError::NoCurrentRecord);
    // Only the first read of a field on a row is recorded, so a repeated read costs one
    // comparison.
    if (m_readMarks[size_t(ordinal)] != m_rowReads) // a first read of the field on this row
        noteRead(ordinal);
    const Statement &row = *m_rowScan->row();
    // A field the scan read is returned from the scan's own row.
    if (const int column = rowColumn(ordinal); column >= 0)
        return row.column(column);
    // Once another field of the row has been read, the row is fetched whole by rowid and read from
    // there; a single field is read by itself.
    if (m_fieldsRead.size() > 1)
        return wholeRow().column(ordinal + 1);
    return m_scans->rows->field(row.columnInt64(0), ordinal);
}

ErrorPlace TableRecordset::place() const
{
    return {connection().fileName(), m_tableName, m_index};
}

void TableRecordset::release()
{
    m_firstRowPending = false;
    // A second release finds m_scans gone and returns at once.
    if (!m_scans)
        return;
    if (m_rowScan)
        m_rowScan->leave();
    // The fields read of the last row still count, so the next recordset opened on the table
    // starts with them.
    endRowReads();
    m_rowScan = nullptr;
    m_rowFields = nullptr;
    m_indexScans = nullptr;
    m_scan = nullptr;
    // The pointers into m_scans are cleared before the connection takes ownership of it.
    connection().keepTableScans(m_table, std::move(m_scans));
}

} // namespace dao
