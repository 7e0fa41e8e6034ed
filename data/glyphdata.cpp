// glyphdata [options] PROGRAM_FOLDER: builds the five default glyph databases
// from public data into the program folder (see DefaultDatabases.h for what
// it reads and writes).
#include "DefaultDatabases.h"
#include "SourcePaths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <exception>
#include <iostream>

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path pathOf(const QString &text)
{
    return std::filesystem::path(text.toStdU16String());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SourcePaths sources;
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Builds the default glyph databases from public data."_s);
    parser.addHelpOption();
    const QCommandLineOption unicode(u"unicode"_s, u"Folder of Unicode's data files and Unihan."_s, u"folder"_s,
                                     QString::fromStdU16String(sources.unicodeFolder.u16string()));
    const QCommandLineOption cangjie(u"cangjie"_s, u"libcangjie's cangjie.db."_s, u"file"_s,
                                     QString::fromStdU16String(sources.cangjieFile.u16string()));
    const QCommandLineOption strokes(u"strokes"_s, u"rime-data-stroke's stroke.dict.yaml."_s, u"file"_s,
                                     QString::fromStdU16String(sources.strokeFile.u16string()));
    const QCommandLineOption mojidata(u"mojidata"_s, u"mojidata's moji.db (required)."_s, u"file"_s);
    parser.addOptions({unicode, cangjie, strokes, mojidata});
    parser.addPositionalArgument(u"folder"_s, u"The program folder that receives the databases."_s);
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(mojidata))
        parser.showHelp(2);

    sources.unicodeFolder = pathOf(parser.value(unicode));
    sources.cangjieFile = pathOf(parser.value(cangjie));
    sources.strokeFile = pathOf(parser.value(strokes));
    sources.mojidataFile = pathOf(parser.value(mojidata));
    try {
        QElapsedTimer clock;
        clock.start();
        const BuildReport report = buildDefaultDatabases(sources, pathOf(parser.positionalArguments().constFirst()));
        std::cout << report.glyphRows << " glyph rows, " << report.standardCharacters << " standard Big5 characters ("
                  << report.withFormula << " with a formula), " << report.privateUseComponents
                  << " components with private-use codes, " << report.roots << " roots, " << report.variantGroups
                  << " variant groups, " << report.rootSequencesRefused << " root sequences refused; "
                  << clock.elapsed() / 1000.0 << " s\n";
    } catch (const std::exception &error) {
        // A SourceError names the source; an engine error ("number: text")
        // comes from writing the databases.
        std::cerr << "glyphdata: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
