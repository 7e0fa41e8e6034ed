#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class QFile;
struct sqlite3;

namespace dao {

// The rows of one field of one table by the characters their values hold:
// for each character (a code point, A-Z folded to a-z), the rowids of the
// rows whose value holds it, ascending. Values are read as the engine's Like
// reads them: as text, numbers in their text form; Null holds nothing.
//
// An index is one block of bytes, the same in memory and in a file:
//   "GKCHARS1"                       8 bytes
//   characterCount, rowidCount       u64 each
//   characters                       u32 each, ascending; zeros to a multiple of 8 bytes
//   starts                           u64 each, characterCount + 1: the rowids of
//                                    character i are rowids[starts[i] .. starts[i + 1])
//   rowids                           i64 each
// in the byte order of the machine (a file stays in that machine's cache).
class CharacterIndex
{
public:
    struct Image {
        QByteArray bytes;
        qint64 rowCount = 0; // rows read
    };

    // Reads the column of every row of the table (names as the file spells
    // them).
    static Image build(sqlite3 *db, const QString &table, const QString &column);
    // The index the bytes hold, which it keeps; nullptr when they hold none.
    static std::unique_ptr<CharacterIndex> fromBytes(QByteArray bytes);
    // The index a file holds, read through a mapping of it; nullptr when the
    // file cannot be mapped or holds no index.
    static std::unique_ptr<CharacterIndex> fromFile(const QString &path);

    ~CharacterIndex();
    CharacterIndex(const CharacterIndex &) = delete;
    CharacterIndex &operator=(const CharacterIndex &) = delete;

    // The rowids, ascending, of the rows whose values hold every one of the
    // characters (folded, ascending, at least one).
    std::vector<qint64> rowsHolding(std::span<const char32_t> characters) const;

private:
    CharacterIndex() = default;
    bool read(const uchar *data, qsizetype size);
    std::span<const qint64> rowsOf(char32_t character) const;

    QByteArray m_memory;
    std::unique_ptr<QFile> m_file; // mapped
    std::span<const quint32> m_characters;
    std::span<const quint64> m_starts;
    std::span<const qint64> m_rowids;
};

} // namespace dao
