/*
 * Reads a Jet 3 or Jet 4 database through libmdb and feeds each user table's definition and rows
 * to a TableSink. JetReader forwards to Private. On construction, Private sets libmdb's charset
 * variables, checks that the file holds whole pages and opens the handle. read then switches the
 * thread to C-locale numbers, lists the user tables, gathers relationships, and for each table
 * opens it, builds its TableDefinition and streams its rows. Rows are read by binding one
 * fixed-size buffer per column and turning libmdb's text for each value into a QVariant according
 * to the column type. Failures throw unreadableJetFile.
 */
#include "JetReader.h"

#include "Codepage950.h"
#include "JetFileError.h"
#include "TableDefinition.h"
#include "TableSink.h"

#include <QStringList>

// mdbtools.h includes glib.h inside extern "C", where glib's C++ templates
// cannot be declared: glib.h goes first.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <vector>

namespace dao {
namespace {

using Type = TableDefinition::Type;

// The most bytes libmdb hands over for one value: a Memo of 65,535
// characters (Access's limit for typed text) in UTF-8, with room to spare.
constexpr size_t bindSize = 256 * 1024;
// progress is called once every 256 rows inside a table, and once more at the end of each table.
constexpr int rowsPerProgress = 256;
// Jet 3 and Jet 4 pages are 2048 and 4096 bytes. The constructor uses these sizes to reject a file
// that is not a whole number of pages.
constexpr qint64 jet3PageSize = 2048;
constexpr qint64 jet4PageSize = 4096;

struct JetType {
    int mdbType;
    Type type;
};

// Maps each libmdb column type the reader accepts to the type it is stored as: Yes/No counts as an
// integer, and Date/Time and replication IDs arrive as text. A type missing from this list makes
// define throw.
constexpr JetType jetTypes[] = {
    {MDB_BOOL, Type::Integer},  {MDB_BYTE, Type::Integer}, {MDB_INT, Type::Integer},
    {MDB_LONGINT, Type::Integer}, {MDB_MONEY, Type::Real}, {MDB_FLOAT, Type::Real},
    {MDB_DOUBLE, Type::Real},   {MDB_NUMERIC, Type::Real}, {MDB_DATETIME, Type::Text},
    {MDB_TEXT, Type::Text},     {MDB_MEMO, Type::Text},    {MDB_REPID, Type::Text},
    {MDB_BINARY, Type::Blob},   {MDB_OLE, Type::Blob},
};

// A linear search over jetTypes; it returns nullopt for a type that is not listed.
std::optional<Type> typeOf(int mdbType)
{
    const auto *found = std::find_if(std::begin(jetTypes), std::end(jetTypes),
                                     [mdbType](const JetType &t) { return t.mdbType == mdbType; });
    if (found == std::end(jetTypes))
        return std::nullopt;
    return found->type;
}

// field counts from 0 here, whereas mdb_bind_column and the index key numbers count from 1.
MdbColumn *columnOf(const MdbTableDef &table, unsigned field)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table.columns, field));
}

// These deleters let unique_ptr release libmdb handles and table definitions through libmdb's own
// free functions.
struct HandleCloser {
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};

struct TableFree {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

using Table = std::unique_ptr<MdbTableDef, TableFree>;

// libmdb writes numbers with printf: while it reads, this thread's numbers
// follow the C locale, whatever locale the program runs in.
class CNumbers
{
public:
    // Member order matters: m_c is built first and then installed as this thread's locale, and the
    // locale it replaces is kept for the destructor.
    CNumbers()
        : m_c(newlocale(LC_ALL_MASK, "C", locale_t(0)))
        , m_previous(uselocale(m_c))
    {
    }
    ~CNumbers()
    {
        // The old locale is restored before m_c is freed, so the thread is never left on a freed
        // locale.
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumbers(const CNumbers &) = delete;
    CNumbers &operator=(const CNumbers &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

// A relationship, gathered from MSysRelationships (a row per key field).
struct Relationship {
    QString name;
    QString table;
    QString referencedTable;
    QStringList fields;           // of table, in key order
    QStringList referencedFields; // of referencedTable, in key order
};

// Table and index names are matched without regard to case.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key fields of a relationship's index, for which libmdb gives none;
// empty when they cannot be told (see JetReader).
QStringList relationshipKeys(const std::vector<Relationship> &relationships, const QString &table,
                             const QString &index)
{
    // On the referencing table, the relationship's index bears the relationship's name, and its
    // keys are the referencing fields.
    for (const Relationship &relationship : relationships) {
        if (sameName(relationship.table, table) && sameName(relationship.name, index))
            return relationship.fields;
    }
    // Every relationship that points at this table must use the same referenced fields. Two
    // different lists, for example (id) from one relationship and (code) from another, make the
    // keys unknowable, and the result is empty.
    std::optional<QStringList> referenced;
    for (const Relationship &relationship : relationships) {
        if (!sameName(relationship.referencedTable, table))
            continue;
        if (referenced && *referenced != relationship.referencedFields)
            return {};
        referenced = relationship.referencedFields;
    }
    // The result is empty when no relationship names the table at all.
    return referenced.value_or(QStringList());
}

} // namespace

class JetReader::Private
{
public:
    Private(const std::filesystem::path &file, JetHeader::Version version);

    void read(TableSink &sink, const std::function<void()> &progress);

private:
    using RowHandler = std::function<void(std::span<const QVariant>)>;

    std::vector<MdbCatalogEntry *> userTables() const;
    Table openTable(MdbCatalogEntry *entry) const;
    TableDefinition define(const MdbTableDef &table, const std::vector<Relationship> &relationships) const;
    std::vector<Relationship> readRelationships() const;
    void readRows(MdbTableDef &table, const RowHandler &row) const;
    QVariant value(const MdbTableDef &table, unsigned field, const char *bytes, int length) const;
    QString text(const char *bytes, qsizetype length) const;
    QString name(const char *name) const;
    EngineError fieldError(const MdbTableDef &table, unsigned field, const QString &what) const;

    std::filesystem::path m_file;
    // Selects the page size, the charset set-up and the decoding: Jet 3 text is decoded as code
    // page 950, Jet 4 text as UTF-8.
    bool m_jet3;
    std::unique_ptr<MdbHandle, HandleCloser> m_handle;
};

JetReader::Private::Private(const std::filesystem::path &file, JetHeader::Version version)
    : m_file(file)
    , m_jet3(version == JetHeader::Version::Jet3)
{
    // libmdb takes its charsets from the environment when it opens a file:
    // Jet 3 bytes pass through unchanged (Latin-1 to Latin-1), Jet 4 text
    // comes as UTF-8, whatever the user's environment says.
    setenv("MDB_JET3_CHARSET", "ISO-8859-1", 1);
    // These variables are set before mdb_open because libmdb reads them while opening the file.
    setenv("MDBICONV", m_jet3 ? "ISO-8859-1" : "UTF-8", 1);
    // A file cut short may still read, and then lacks rows: a cut between
    // pages shows in the tables' counts of rows, one inside a page here.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // For example, a Jet 4 file of 10,000 bytes is two pages plus 1,808 bytes, so it is rejected.
    // A size that cannot be read is rejected the same way.
    if (error || size % (m_jet3 ? jet3PageSize : jet4PageSize) != 0)
        throw unreadableJetFile(m_file, QStringLiteral("it ends inside a page: the file is cut short"));
    m_handle.reset(mdb_open(file.c_str(), MDB_NOFLAGS));
    if (!m_handle)
        throw unreadableJetFile(m_file, QStringLiteral("libmdb cannot open it"));
    // Every bound value is capped at bindSize. readRows sizes its buffers by it, and value uses it
    // to spot values that may be cut.
    mdb_set_bind_size(m_handle.get(), bindSize);
    // Dates arrive as "yyyy-mm-dd hh:mm:ss" text and booleans as digits; value reads "1" as True.
    mdb_set_date_fmt(m_handle.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(m_handle.get());
}

void JetReader::Private::read(TableSink &sink, const std::function<void()> &progress)
{
    const CNumbers numbers;
    const std::vector<MdbCatalogEntry *> tables = userTables();
    // Relationships are read once, up front, because define needs them for every table.
    const std::vector<Relationship> relationships = readRelationships();
    for (MdbCatalogEntry *entry : tables) {
        // Each Table is freed at the end of its iteration, so only one user table is open at a
        // time.
        const Table table = openTable(entry);
        sink.beginTable(define(*table, relationships));
        int rows = 0;
        readRows(*table, [&](std::span<const QVariant> values) {
            sink.addRow(values);
            if (++rows % rowsPerProgress == 0)
                progress();
        });
        sink.endTable();
        progress();
    }
}

std::vector<MdbCatalogEntry *> JetReader::Private::userTables() const
{
    // A sound catalog lists at least the MSys tables.
    const GPtrArray *catalog = mdb_read_catalog(m_handle.get(), MDB_TABLE);
    // A null catalog and an empty one are both refused, because a sound file always lists its MSys
    // tables.
    if (!catalog || catalog->len == 0)
        throw unreadableJetFile(m_file, QStringLiteral("its list of tables cannot be read"));
    std::vector<MdbCatalogEntry *> tables;
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        // mdb_is_user_table leaves out the MSys system tables; the tables that remain keep their
        // catalog order.
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            tables.push_back(entry);
    }
    return tables;
}

Table JetReader::Private::openTable(MdbCatalogEntry *entry) const
{
    Table table(mdb_read_table(entry));
    // A table whose columns cannot be read cannot be defined or fetched. Indices are read only so
    // that define can describe them.
    if (!table || !mdb_read_columns(table.get()))
        throw unreadableJetFile(m_file, QStringLiteral("the table '%1' cannot be read").arg(name(entry->object_name)));
    mdb_read_indices(table.get());
    return table;
}

TableDefinition JetReader::Private::define(const MdbTableDef &table,
                                           const std::vector<Relationship> &relationships) const
{
    TableDefinition definition{name(table.name), {}, {}};
    for (unsigned field = 0; field < table.num_cols; ++field) {
        const MdbColumn *column = columnOf(table, field);
        if (column->name[0] == '\0')
            throw unreadableJetFile(
                m_file, QStringLiteral("the table '%1' has a field without a name").arg(definition.name));
        const std::optional<Type> type = typeOf(column->col_type);
        if (!type)
            throw fieldError(table, field,
                             QStringLiteral("has a type the engine does not read (%1)").arg(column->col_type));
        definition.fields.push_back({name(column->name), *type});
    }
    for (guint i = 0; table.indices && i < table.indices->len; ++i) {
        const auto *jetIndex = static_cast<const MdbIndex *>(g_ptr_array_index(table.indices, i));
        // An index is unique exactly when libmdb sets MDB_IDX_UNIQUE on it.
        TableDefinition::Index index{name(jetIndex->name), {}, (jetIndex->flags & MDB_IDX_UNIQUE) != 0};
        if (index.name.isEmpty())
            throw unreadableJetFile(
                m_file, QStringLiteral("the table '%1' has an index without a name").arg(definition.name));
        // num_keys is capped at MDB_MAX_IDX_COLS so that key_col_num and key_col_order are never
        // read past their end.
        const unsigned keyCount = std::min<unsigned>(jetIndex->num_keys, MDB_MAX_IDX_COLS);
        for (unsigned k = 0; k < keyCount; ++k) {
            const int field = jetIndex->key_col_num[k]; // counts the table's fields from 1
            if (field < 1 || unsigned(field) > table.num_cols)
                throw unreadableJetFile(m_file, QStringLiteral("the index '%1' of table '%2' names no field")
                                                    .arg(index.name, definition.name));
            // A key number of 3 names definition.fields[2]; MDB_DESC marks a key that sorts
            // descending.
            index.keys.push_back({definition.fields[field - 1].name, jetIndex->key_col_order[k] == MDB_DESC});
        }
        // libmdb gives relationship indexes no key fields; their keys are taken from
        // MSysRelationships instead, all ascending.
        if (keyCount == 0) {
            for (const QString &key : relationshipKeys(relationships, definition.name, index.name))
                index.keys.push_back({key, false});
        }
        // An index that still has no keys is dropped from the definition.
        if (!index.keys.empty())
            definition.indexes.push_back(std::move(index));
    }
    return definition;
}

std::vector<Relationship> JetReader::Private::readRelationships() const
{
    MdbCatalogEntry *entry = mdb_get_catalogentry_by_name(m_handle.get(), "MSysRelationships");
    // A file without MSysRelationships simply has no relationships.
    if (!entry || entry->object_type != MDB_TABLE)
        return {};
    const Table table = openTable(entry);
    // Defined with an empty relationship list, and used only to find the field positions by name.
    const TableDefinition definition = define(*table, {});
    const auto field = [&](const char *fieldName) {
        const auto found =
            std::find_if(definition.fields.begin(), definition.fields.end(),
                         [&](const TableDefinition::Field &f) { return f.name == QLatin1String(fieldName); });
        if (found == definition.fields.end())
            throw unreadableJetFile(
                m_file, QStringLiteral("its list of relationships has no field '%1'").arg(fieldName));
        // The field's position in the row. Names are compared exactly, case included.
        return found - definition.fields.begin();
    };
    const auto nameField = field("szRelationship");
    const auto tableField = field("szObject");
    const auto keyField = field("szColumn");
    const auto referencedTableField = field("szReferencedObject");
    const auto referencedKeyField = field("szReferencedColumn");
    const auto keyNumberField = field("icolumn");

    struct KeyRow {
        qlonglong number;
        std::vector<QVariant> values;
    };
    std::vector<KeyRow> keyRows;
    // All rows are kept whole, so that they can be sorted by key number before they are grouped.
    readRows(*table, [&](std::span<const QVariant> values) {
        keyRows.push_back({values[keyNumberField].toLongLong(), {values.begin(), values.end()}});
    });
    // A stable sort on icolumn puts each relationship's fields in key order. For example, rows for
    // R with icolumn 1 and then 0 give fields [column of 0, column of 1].
    std::stable_sort(keyRows.begin(), keyRows.end(),
                     [](const KeyRow &a, const KeyRow &b) { return a.number < b.number; });

    std::vector<Relationship> relationships;
    // Rows are grouped by exact relationship name. The first row of each name supplies the table
    // and the referenced table.
    for (const KeyRow &row : keyRows) {
        const QString relationshipName = row.values[nameField].toString();
        auto found = std::find_if(relationships.begin(), relationships.end(),
                                  [&](const Relationship &r) { return r.name == relationshipName; });
        if (found == relationships.end()) {
            relationships.push_back({relationshipName, row.values[tableField].toString(),
                                     row.values[referencedTableField].toString(), {}, {}});
            // The iterator is taken again after push_back, because the push may have moved the
            // vector's elements.
            found = relationships.end() - 1;
        }
        found->fields.append(row.values[keyField].toString());
        found->referencedFields.append(row.values[referencedKeyField].toString());
    }
    return relationships;
}

void JetReader::Private::readRows(MdbTableDef &table, const RowHandler &row) const
{
    // One buffer of bindSize bytes per column, laid end to end, so column k's bytes start at k *
    // bindSize. Ten columns take 2,621,440 bytes.
    const unsigned fieldCount = table.num_cols;
    // Left uninitialized: libmdb writes each value, and only what it wrote
    // is read.
    const std::unique_ptr<char[]> buffers(new char[fieldCount * bindSize]);
    std::vector<int> lengths(fieldCount);
    for (unsigned field = 0; field < fieldCount; ++field)
        mdb_bind_column(&table, int(field) + 1, buffers.get() + field * bindSize, &lengths[field]);
    // values is reused for every row, so the span the handler receives holds only until its call
    // returns.
    std::vector<QVariant> values(fieldCount);
    // Jet keeps each table's count of rows: a damaged file shows in rows
    // missing, or in more rows than counted, as a chain of pages that loops
    // yields.
    unsigned rows = 0;
    mdb_rewind_table(&table);
    while (mdb_fetch_row(&table)) {
        // Fetching stops at the row after the count. With a count of 3, a fourth fetch makes rows
        // 4 and breaks the loop, so a looping chain of pages cannot run forever.
        if (++rows > table.num_rows)
            break;
        for (unsigned field = 0; field < fieldCount; ++field)
            values[field] = value(table, field, buffers.get() + field * bindSize, lengths[field]);
        row(values);
    }
    // Catches both kinds of damage: fewer rows than counted, and the extra row that ended the
    // loop.
    if (rows != table.num_rows)
        throw unreadableJetFile(m_file, QStringLiteral("the rows of table '%1' do not match its count of %2 rows")
                                            .arg(name(table.name))
                                            .arg(table.num_rows));
}

QVariant JetReader::Private::value(const MdbTableDef &table, unsigned field, const char *bytes, int length) const
{
    MdbColumn *column = columnOf(table, field);
    // Yes/No is checked before the length, so it is never Null: "1" becomes -1, and anything else,
    // including no bytes, becomes 0.
    if (column->col_type == MDB_BOOL)
        return qlonglong(length > 0 && bytes[0] == '1' ? -1 : 0);
    // No bytes means Null, which is why an empty text also arrives as Null.
    if (length <= 0)
        return {};
    // libmdb cuts a value at the bind size: one that fills it may be cut.
    if (size_t(length) >= bindSize - 1 && column->col_type != MDB_OLE)
        throw fieldError(table, field, QStringLiteral("holds a value too long to read whole"));
    const QByteArrayView view(bytes, length);
    bool ok = true;
    QVariant result;
    switch (column->col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        result = view.toLongLong(&ok);
        break;
    case MDB_FLOAT:
        // Single is parsed as float and then widened, so its value stays that of the float.
        result = double(view.toFloat(&ok));
        break;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        result = view.toDouble(&ok);
        break;
    case MDB_DATETIME:
    case MDB_REPID:
        return QString::fromLatin1(view);
    case MDB_TEXT:
    case MDB_MEMO:
        // Text goes through text(): code page 950 for Jet 3, UTF-8 for Jet 4.
        return text(bytes, length);
    case MDB_BINARY:
        return view.toByteArray();
    case MDB_OLE: {
        size_t size = 0;
        // The full object is held only until it has been copied into the QByteArray and is then
        // released with g_free. A null result gives Null.
        const std::unique_ptr<void, decltype(&g_free)> object(mdb_ole_read_full(m_handle.get(), column, &size),
                                                              &g_free);
        return object ? QByteArray(static_cast<const char *>(object.get()), qsizetype(size)) : QVariant();
    }
    }
    // Only the numeric cases reach this point; text that does not parse as the column's number
    // type throws.
    if (!ok)
        throw fieldError(table, field,
                         QStringLiteral("holds '%1' where a number belongs").arg(QString::fromLatin1(view)));
    return result;
}

QString JetReader::Private::text(const char *bytes, qsizetype length) const
{
    const QByteArrayView view(bytes, length);
    return m_jet3 ? codepage950::toUnicode(view) : QString::fromUtf8(view);
}

QString JetReader::Private::name(const char *name) const
{
    // libmdb names end with a NUL and are decoded like any other text.
    return text(name, qsizetype(std::strlen(name)));
}

EngineError JetReader::Private::fieldError(const MdbTableDef &table, unsigned field, const QString &what) const
{
    // Builds messages of the form "the field 'X' of table 'T' holds ...".
    return unreadableJetFile(m_file, QStringLiteral("the field '%1' of table '%2' %3")
                                         .arg(name(columnOf(table, field)->name), name(table.name), what));
}

JetReader::JetReader(const std::filesystem::path &file, JetHeader::Version version)
    : d(std::make_unique<Private>(file, version))
{
}

JetReader::~JetReader() = default;

void JetReader::read(TableSink &sink, const std::function<void()> &progress)
{
    d->read(sink, progress);
}

} // namespace dao
