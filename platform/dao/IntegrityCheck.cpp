#include "IntegrityCheck.h"

#include "Connection.h"
#include "FileState.h"
#include "LockedFile.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <sqlite3.h>

namespace dao {
namespace {

constexpr qsizetype listLength = 256;
// quick_check stops after this many findings, so a badly damaged file still yields a short
// message.
constexpr int reportedFindings = 5;

QString text(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

// Whether a line of the text, blanks around it aside, is `line`; the lines
// are compared in place.
bool holdsLine(QByteArrayView text, QByteArrayView line)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        // Trimming lets a line padded with blanks or ending in \r still match. An empty text
        // matches nothing.
        if (text.sliced(start, end - start).trimmed() == line)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

IntegrityCheck::IntegrityCheck(const std::filesystem::path &cacheFolder)
    : m_list(cacheFolder / "sound-databases")
{
}

void IntegrityCheck::check(Connection &connection) const
{
    if (const std::optional<QString> found = damage(connection))
        throw EngineError(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed: %1").arg(*found));
}

std::optional<QString> IntegrityCheck::damage(Connection &connection) const
{
    const FileState &state = connection.fileState();
    if (isKnownSound(state.name))
        return std::nullopt;
    Statement quickCheck(connection.handle(), QStringLiteral("PRAGMA quick_check(%1)").arg(reportedFindings));
    QStringList findings;
    while (quickCheck.step())
        findings.append(quickCheck.column(0).toString());
    // Only the single row "ok" means sound. No rows, or any other text, counts as damage.
    if (findings == QStringList{QStringLiteral("ok")}) {
        rememberSound(state.prefix, state.name);
        return std::nullopt;
    }
    return findings.join(QStringLiteral("; ")).replace(u'\n', u' ');
}

bool IntegrityCheck::isKnownSound(const QString &state) const
{
    const std::optional<QByteArray> states = lockedfile::read(m_list);
    return states && holdsLine(*states, state.toLatin1());
}

void IntegrityCheck::rememberSound(const QString &prefix, const QString &state) const
{
    QStringList states;
    if (QFile list(text(m_list)); list.open(QIODevice::ReadOnly))
        states = QString::fromLatin1(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Earlier states of the same file are dropped before the new one is added, so each path keeps
    // one entry.
    states.removeIf([&](const QString &known) { return known.startsWith(prefix); });
    states.append(state);
    // Past listLength entries, the oldest ones at the front are removed.
    if (states.size() > listLength)
        states.remove(0, states.size() - listLength);
    if (!QDir().mkpath(text(m_list.parent_path())))
        return;
    QSaveFile list(text(m_list));
    const QByteArray bytes = states.join(u'\n').toLatin1() + '\n';
    // QSaveFile replaces the list only on commit, so a failed or short write leaves the old list
    // as it was.
    if (list.open(QIODevice::WriteOnly) && list.write(bytes) == bytes.size())
        list.commit();
}

} // namespace dao
