/*
 * Builds, checks and queries the byte layout described in CharacterIndex.h. build reads one column
 * and writes the image. fromBytes and fromFile hand bytes, owned or mapped, to read, which checks
 * them and points three spans into them. rowsOf and rowsHolding answer from those spans, so each
 * index owns its buffer or mapped file for its whole life.
 */
#include "CharacterIndex.h"

#include "AsciiCase.h"
#include "CodePoints.h"
#include "SqlName.h"
#include "Statement.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace dao {
namespace {

constexpr char magic[8] = {'G', 'K', 'C', 'H', 'A', 'R', 'S', '1'};
constexpr qsizetype headerSize = sizeof(magic) + 2 * sizeof(quint64);

qsizetype charactersSize(quint64 characterCount)
{
    // Rounds the character block up to 8 bytes so that starts stays 8-aligned: 3 characters take
    // 12 bytes, padded to 16.
    return qsizetype((characterCount * sizeof(quint32) + 7) / 8 * 8);
}

template<typename T>
void append(QByteArray &bytes, const T &value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

// The distinct characters of a value, folded.
void charactersOf(QStringView text, std::vector<char32_t> &characters)
{
    characters.clear();
    // Each code point is folded, then sorting and unique leave one of each: "Abba" gives a, b.
    for (qsizetype pos = 0; pos < text.size();)
        characters.push_back(foldAscii(nextCodePoint(text, pos)));
    std::ranges::sort(characters);
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
}

} // namespace

CharacterIndex::~CharacterIndex() = default;

CharacterIndex::Image CharacterIndex::build(sqlite3 *db, const QString &table, const QString &column)
{
    // Ordering by rowid makes each character's list ascending as it is appended; CAST AS TEXT
    // gives numbers in their text form, as Like reads them.
    Statement rows(db, QStringLiteral("SELECT rowid, CAST(") + quoteName(column) + QStringLiteral(" AS TEXT) FROM ")
                           + quoteName(table) + QStringLiteral(" ORDER BY rowid"));
    std::unordered_map<char32_t, std::vector<qint64>> rowsByCharacter;
    std::vector<char32_t> characters;
    Image image;
    while (rows.step()) {
        // Every row counts, Null ones too.
        ++image.rowCount;
        const QVariant value = rows.column(1);
        if (value.isNull())
            continue;
        charactersOf(value.toString(), characters);
        const qint64 rowid = rows.columnInt64(0);
        for (char32_t c : characters)
            rowsByCharacter[c].push_back(rowid);
    }

    std::vector<char32_t> ordered;
    ordered.reserve(rowsByCharacter.size());
    quint64 rowidCount = 0;
    for (const auto &[c, rowids] : rowsByCharacter) {
        ordered.push_back(c);
        rowidCount += rowids.size();
    }
    // The map's order is unspecified, so the characters are sorted to give the ascending block
    // that rowsOf searches.
    std::ranges::sort(ordered);

    QByteArray &bytes = image.bytes;
    bytes.reserve(headerSize + charactersSize(ordered.size()) + qsizetype((ordered.size() + 1 + rowidCount) * 8));
    bytes.append(magic, sizeof(magic));
    append(bytes, quint64(ordered.size()));
    append(bytes, rowidCount);
    for (char32_t c : ordered)
        append(bytes, quint32(c));
    bytes.append(charactersSize(ordered.size()) - qsizetype(ordered.size() * sizeof(quint32)), '\0');
    // Starts are running sums of the list sizes: lists of 3 and 2 rowids give starts 0, 3 and the
    // closing 5.
    quint64 start = 0;
    for (char32_t c : ordered) {
        append(bytes, start);
        start += rowsByCharacter[c].size();
    }
    append(bytes, start);
    for (char32_t c : ordered)
        bytes.append(reinterpret_cast<const char *>(rowsByCharacter[c].data()),
                     qsizetype(rowsByCharacter[c].size() * sizeof(qint64)));
    return image;
}

std::unique_ptr<CharacterIndex> CharacterIndex::fromBytes(QByteArray bytes)
{
    std::unique_ptr<CharacterIndex> index(new CharacterIndex);
    // The bytes are moved in before read so that the spans point into the buffer the index keeps.
    index->m_memory = std::move(bytes);
    const auto *data = reinterpret_cast<const uchar *>(index->m_memory.constData());
    if (!index->read(data, index->m_memory.size()))
        return nullptr;
    return index;
}

std::unique_ptr<CharacterIndex> CharacterIndex::fromFile(const QString &path)
{
    std::unique_ptr<CharacterIndex> index(new CharacterIndex);
    index->m_file = std::make_unique<QFile>(path);
    if (!index->m_file->open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 size = index->m_file->size();
    // An empty file cannot be mapped and counts as holding no index; the mapping lasts as long as
    // m_file.
    const uchar *data = size > 0 ? index->m_file->map(0, size) : nullptr;
    if (!data || !index->read(data, qsizetype(size)))
        return nullptr;
    return index;
}

// Takes the parts of an index out of the bytes, checking that they fit and
// that characters and starts ascend, so that no lookup reads past them.
bool CharacterIndex::read(const uchar *data, qsizetype size)
{
    if (size < headerSize || std::memcmp(data, magic, sizeof(magic)) != 0)
        return false;
    quint64 counts[2];
    std::memcpy(counts, data + sizeof(magic), sizeof(counts));
    const auto [characterCount, rowidCount] = counts;
    // Counts above 2^40 are refused so that the size arithmetic below cannot overflow.
    constexpr quint64 limit = quint64(1) << 40;
    if (characterCount > limit || rowidCount > limit)
        return false;
    const qsizetype startsAt = headerSize + charactersSize(characterCount);
    const qsizetype rowidsAt = startsAt + qsizetype((characterCount + 1) * sizeof(quint64));
    // The size must match exactly, so a truncated or extended file is refused.
    if (size != rowidsAt + qsizetype(rowidCount * sizeof(qint64)))
        return false;
    m_characters = {reinterpret_cast<const quint32 *>(data + headerSize), size_t(characterCount)};
    m_starts = {reinterpret_cast<const quint64 *>(data + startsAt), size_t(characterCount + 1)};
    m_rowids = {reinterpret_cast<const qint64 *>(data + rowidsAt), size_t(rowidCount)};
    const bool charactersAscend =
        std::adjacent_find(m_characters.begin(), m_characters.end(), std::greater_equal<>()) == m_characters.end();
    // Characters must strictly ascend, and starts must run from 0 to rowidCount without
    // decreasing, so every subspan that rowsOf takes lies within the rowids.
    return charactersAscend && m_starts.front() == 0 && m_starts.back() == rowidCount && std::ranges::is_sorted(m_starts);
}

std::span<const qint64> CharacterIndex::rowsOf(char32_t character) const
{
    const auto found = std::ranges::lower_bound(m_characters, quint32(character));
    if (found == m_characters.end() || *found != character)
        return {};
    const size_t i = size_t(found - m_characters.begin());
    // For example, starts 0, 3, 5 and character position 1 give rowids[3..5).
    return m_rowids.subspan(m_starts[i], m_starts[i + 1] - m_starts[i]);
}

std::vector<qint64> CharacterIndex::rowsHolding(std::span<const char32_t> characters) const
{
    std::vector<std::span<const qint64>> lists;
    for (char32_t c : characters)
        lists.push_back(rowsOf(c));
    // The shortest list comes first: its rowids drive the loop, and each is looked up by binary
    // search in the others. A character held by no row gives an empty list and so an empty result.
    std::ranges::sort(lists, {}, &std::span<const qint64>::size);
    std::vector<qint64> rows;
    if (lists.empty())
        return rows;
    for (qint64 rowid : lists.front()) {
        const bool inAll = std::all_of(lists.begin() + 1, lists.end(),
                                       [rowid](std::span<const qint64> list) { return std::ranges::binary_search(list, rowid); });
        if (inAll)
            rows.push_back(rowid);
    }
    return rows;
}

} // namespace dao
