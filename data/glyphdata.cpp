// glyphdata [options] PROGRAM_FOLDER: builds the five default glyph databases
// from public data into the program folder (see DefaultDatabases.h for what
// it reads and writes).
#include "DefaultDatabases.h"
#include "SourceOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <exception>
#include <iostream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Builds the default glyph databases from public data."_s);
    parser.addHelpOption();
    const SourceOptions sourceOptions(parser);
    parser.addPositionalArgument(u"folder"_s, u"The program folder that receives the databases."_s);
    parser.process(app);
    const std::optional<SourcePaths> sources = sourceOptions.paths(parser);
    if (parser.positionalArguments().size() != 1 || !sources)
        parser.showHelp(2);

    try {
        QElapsedTimer clock;
        clock.start();
        const BuildReport report = buildDefaultDatabases(*sources, pathOf(parser.positionalArguments().constFirst()));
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
