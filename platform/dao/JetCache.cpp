#include "JetCache.h"

#include "CacheFolder.h"
#include "ChildProcess.h"
#include "Connection.h"
#include "DatabaseImage.h"
#include "FileState.h"
#include "JetConversion.h"
#include "JetError.h"
#include "JetFileError.h"
#include "JetHeader.h"

#include <QDir>


namespace dao {
namespace {

// A reading process that sends nothing for this long is taken to be stuck
// (libmdb going round in a damaged file). It reports progress every few
// hundred rows and through SQLite's work, so that a quiet step of a sound
// file is one of libmdb's reads of a page or a value: milliseconds.
constexpr std::chrono::seconds readerStallLimit(2);

// Raised when a conversion comes to hold other than before: copies made
// earlier are then converted again.
constexpr int copyFormat = 1;

std::filesystem::path pathOf(const QString &text)
{
    return std::filesystem::path(text.toStdU16String());
}

// The copies of one Jet file share the prefix; the name tells its state.
struct CopyName {
    QString prefix;
    QString name;
};

CopyName copyNameOf(const std::filesystem::path &jetFile)
{
    const FileState state = fileStateOf(jetFile);
    return {state.prefix, state.name + QStringLiteral("-v%1.sqlite").arg(copyFormat)};
}

QByteArray convert(const std::filesystem::path &jetFile, JetHeader::Version version)
{
    try {
        return runInChildProcess(
            [&](const std::function<void()> &heartbeat) { return convertJetFile(jetFile, version, heartbeat); },
            readerStallLimit);
    } catch (const ChildProcessFailure &failure) {
        throw unreadableJetFile(jetFile, QStringLiteral("the process reading it failed: %1").arg(failure.reason()));
    }
}

} // namespace

JetCache::JetCache(std::filesystem::path folder)
    : m_folder(std::move(folder))
    , m_integrityCheck(m_folder)
{
}

std::filesystem::path JetCache::defaultFolder()
{
    const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    const bool usable = !cacheHome.isEmpty() && QDir::isAbsolutePath(cacheHome);
    const QString base = usable ? cacheHome : QDir::homePath() + QStringLiteral("/.cache");
    return pathOf(base) / "glyphkeep";
}

// A connection to the copy, or null when the copy is damaged: it is then
// removed, to be converted again.
std::shared_ptr<Connection> JetCache::soundCopy(const std::filesystem::path &copy,
                                                const std::filesystem::path &jetFile, FileReading reading) const
{
    try {
        auto connection = std::make_shared<Connection>(copy, jetFile, reading);
        if (!m_integrityCheck.damage(*connection))
            return connection;
    } catch (const EngineError &) {
        // unreadable: damaged as well
    }
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return nullptr;
}

std::shared_ptr<Connection> JetCache::open(const std::filesystem::path &jetFile, const JetHeader &header,
                                           FileReading reading) const
{
    if (header.version() == JetHeader::Version::Ace)
        throw jetError(JetError::UnrecognizedFormat, jetFile);
    if (header.isEncrypted())
        throw unreadableJetFile(jetFile, QStringLiteral("the file is encrypted"));
    if (header.hasPassword())
        throw passwordProtectedJetFile(jetFile);

    // Named before the file is read: a change while it is read makes the
    // next open convert it again.
    const CopyName name = copyNameOf(jetFile);
    const std::filesystem::path copy = m_folder / pathOf(name.name);
    std::error_code error;
    if (std::filesystem::is_regular_file(copy, error)) {
        if (auto connection = soundCopy(copy, jetFile, reading))
            return connection;
    }
    const QByteArray image = convert(jetFile, header.version());
    if (!cacheFolder::store(copy, image))
        return std::make_shared<Connection>(openDatabaseImage(image), jetFile);
    cacheFolder::removeOthers(m_folder, name.prefix, name.name);
    return std::make_shared<Connection>(copy, jetFile, reading);
}

} // namespace dao
