/*
 * Lists a batch's candidate files as BatchFile values. Names beginning with "." and directories
 * are skipped, the rest are sorted by name, and each is classed by whether its name decodes and
 * whether it is a regular file.
 */
#include "BatchFiles.h"

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace {

// The entry's kind, following a link to what it names.
BatchFile describe(const std::filesystem::path &path)
{
    const std::string bytes = path.filename().string();
    const QString name = QFile::decodeName(QByteArray::fromStdString(bytes));
    // Encoding the decoded name again must give back the original bytes. If it doesn't, the name
    // held bytes that can't be decoded, and no QString path can reach the file.
    if (QFile::encodeName(name).toStdString() != bytes)
        return {name, BatchFile::Kind::UnreadableName};
    std::error_code error;
    // is_regular_file follows links, and it gives false on error; the error is ignored, so a
    // broken link counts as NotRegular.
    const bool regular = std::filesystem::is_regular_file(path, error);
    return {name, regular ? BatchFile::Kind::Regular : BatchFile::Kind::NotRegular};
}

} // namespace

std::vector<BatchFile> filesOfFolder(const QString &folder)
{
    std::vector<BatchFile> files;
    std::error_code error;
    // If the folder can't be opened, error is set and the loop runs zero times, so the result is
    // an empty list.
    for (const auto &entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), error)) {
        if (entry.path().filename().string().starts_with('.'))
            continue;
        std::error_code ignored;
        if (entry.is_directory(ignored))
            continue;
        files.push_back(describe(entry.path()));
    }
    // QString's less-than compares UTF-16 code units, so the order is by code value and not by
    // locale.
    std::sort(files.begin(), files.end(), [](const BatchFile &a, const BatchFile &b) { return a.name < b.name; });
    return files;
}

BatchFile fileAt(const QString &path)
{
    return describe(QFile::encodeName(path).toStdString());
}
