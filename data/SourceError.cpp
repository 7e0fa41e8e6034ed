/*
 * Builds what() as the file's path, a colon and a space, then the problem.
 */
#include "SourceError.h"

SourceError::SourceError(const std::filesystem::path &file, const QString &problem)
    : std::runtime_error(file.string() + ": " + problem.toStdString())
{
}
