#pragma once

#include <QString>

#include <filesystem>
#include <stdexcept>

// A source file of the default databases that is missing, unreadable, cut
// short, or lacks what the builder needs. what() names the file first.
class SourceError : public std::runtime_error
{
public:
    SourceError(const std::filesystem::path &file, const QString &problem);
};
