/*
 * Hands out one CharacterIndex per table and column, made on first request and cached in
 * m_indexes. keptIndex first tries the file named after the field and the database's state.
 * Otherwise it builds the index, stores large ones in the folder while removing other states'
 * files, and falls back to an in-memory index.
 */
#include "CharacterIndexStore.h"

#include "CacheFolder.h"
#include "CharacterIndex.h"
#include "JetLikePattern.h"

#include <QCryptographicHash>

namespace dao {
namespace {

using cacheFolder::text;

// Raised when the layout of the kept indexes changes: the earlier ones are
// then built again.
constexpr int indexFormat = 1;

QString hashOf(const QString &text)
{
    // SHA-1 of the UTF-8 text, in hex; only its first 16 characters go into a field's name.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

CharacterIndexStore::CharacterIndexStore(sqlite3 *db)
    : m_db(db)
{
}

void CharacterIndexStore::keepIn(const FileState &databaseFile, std::filesystem::path folder)
{
    m_fileState = databaseFile.name;
    m_filePrefix = databaseFile.prefix;
    m_folder = std::move(folder);
}

CharacterIndexStore::~CharacterIndexStore() = default;

std::vector<qint64> CharacterIndexStore::rowsHolding(const QString &table, const QString &column, QStringView pattern)
{
    return index(table, column).rowsHolding(JetLikePattern(pattern).requiredCharacters());
}

const CharacterIndex &CharacterIndexStore::index(const QString &table, const QString &column)
{
    // A NUL separates table and column so that ("ab","c") and ("a","bc") get different keys. If
    // keptIndex throws, the entry stays empty and the next call tries again.
    std::unique_ptr<CharacterIndex> &index = m_indexes[table + QChar(0) + column];
    if (!index)
        index = keptIndex(table, column);
    return *index;
}

std::unique_ptr<CharacterIndex> CharacterIndexStore::keptIndex(const QString &table, const QString &column)
{
    QString prefix, name;
    std::filesystem::path file;
    if (!m_fileState.isEmpty() && !m_folder.empty()) {
        const QString field = QStringLiteral("chars-") + hashOf(table + QChar(0) + column).left(16) + u'-';
        prefix = field + m_filePrefix;
        name = field + m_fileState + QStringLiteral("-v%1.idx").arg(indexFormat);
        file = m_folder / name.toStdU16String();
        if (auto kept = CharacterIndex::fromFile(text(file)))
            return kept;
    }
    CharacterIndex::Image image = CharacterIndex::build(m_db, table, column);
    // After storing, the file is mapped and the built bytes are dropped; if mapping fails, the
    // bytes serve instead.
    if (!file.empty() && image.rowCount >= keptRowCount && cacheFolder::store(file, image.bytes)) {
        cacheFolder::removeOthers(m_folder, prefix, name);
        if (auto kept = CharacterIndex::fromFile(text(file)))
            return kept;
    }
    return CharacterIndex::fromBytes(std::move(image.bytes));
}

} // namespace dao
