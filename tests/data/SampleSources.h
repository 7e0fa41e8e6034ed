#pragma once

#include "SourcePaths.h"

#include <QByteArray>
#include <QTemporaryDir>

// The builder's sources made from the sample inputs of tests/fixtures/data, in
// a temporary folder laid out as the packages install them: the Unihan files
// compressed with bzip2, cangjie.db and moji.db built from their SQL text.
class SampleSources
{
public:
    SampleSources();

    const SourcePaths &paths() const { return m_paths; }
    std::filesystem::path folder() const;

private:
    QTemporaryDir m_dir;
    SourcePaths m_paths;
};

QByteArray bzip2(const QByteArray &data);

// Replaces a file's content.
void writeFile(const std::filesystem::path &file, const QByteArray &content);
QByteArray readFile(const std::filesystem::path &file);
