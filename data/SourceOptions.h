#pragma once

#include "SourcePaths.h"

#include <QCommandLineOption>

#include <optional>

class QCommandLineParser;

// The command-line options that name the builder's sources (--unicode,
// --cangjie, --strokes with the Debian defaults, --mojidata required), for
// the builder and for the tool that measures its databases against them.
class SourceOptions
{
public:
    explicit SourceOptions(QCommandLineParser &parser);

    // After parser.process(); nullopt when --mojidata is missing.
    std::optional<SourcePaths> paths(const QCommandLineParser &parser) const;

private:
    QCommandLineOption m_unicode;
    QCommandLineOption m_cangjie;
    QCommandLineOption m_strokes;
    QCommandLineOption m_mojidata;
};

std::filesystem::path pathOf(const QString &text);
