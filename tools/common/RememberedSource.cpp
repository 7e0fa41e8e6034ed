/*
 * Splits a stored source path into a folder and a file name, and joins them back. std::filesystem
 * is called with error codes, so a failing check reads as false instead of throwing.
 */
#include "RememberedSource.h"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return path.toStdU16String();
}

} // namespace

QString RememberedSource::path() const
{
    return SourceFileName.isEmpty() ? SourceFolder : SourceFolder + u'/' + SourceFileName;
}

RememberedSource RememberedSource::restore(const QString &storedPath)
{
    std::error_code error;
    if (storedPath.isEmpty() || !std::filesystem::exists(fsPath(storedPath), error))
        return {};
    const QString path = withoutTrailingSeparator(storedPath);
    // The trailing separator is dropped first. "/srv/a.doc" gives the folder "/srv" and the name
    // "a.doc".
    if (std::filesystem::is_regular_file(fsPath(path), error)) {
        const PathParts parts = splitAtLastSeparator(path);
        return {parts.folder, parts.name};
    }
    return {path, {}};
}

QString withoutTrailingSeparator(const QString &path)
{
    return path.size() > 1 && path.endsWith(u'/') ? path.chopped(1) : path;
}

PathParts splitAtLastSeparator(const QString &path)
{
    const qsizetype separator = path.lastIndexOf(u'/');
    // A path with no "/" gives an empty folder and the whole path as the name, since lastIndexOf
    // returns -1; "/a" also gives an empty folder.
    return {path.left(qMax<qsizetype>(separator, 0)), path.mid(separator + 1)};
}
