#pragma once

#include <QString>
#include <QStringView>

#include <filesystem>
#include <functional>

// Reading the text files among the sources. Every failure is a SourceError
// that names the file.

// A UTF-8 text file.
QString readTextFile(const std::filesystem::path &file);

// A bzip2-compressed UTF-8 text file (as Debian keeps the Unihan files). A
// stream that ends before its end mark or is damaged is an error.
QString readBzip2File(const std::filesystem::path &file);

// Unicode's data files end with the line "# EOF": a file without it was cut
// short.
void requireEofLine(const std::filesystem::path &file, QStringView text);

// Calls lineHandler for every line of text that is neither empty nor a
// comment (starting with '#'), without its line break.
void forEachDataLine(QStringView text, const std::function<void(QStringView line)> &lineHandler);
