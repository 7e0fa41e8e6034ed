// make_fixture_databases FOLDER: writes the five glyph databases with the base
// rows of tests/fixtures/rows/base-main.sql into FOLDER.
#include "EngineError.h"
#include "FixtureDatabases.h"

#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_fixture_databases FOLDER\n";
        return 2;
    }
    try {
        fixtures::buildDatabases(std::filesystem::path(argv[1]),
                                 {{QStringLiteral("glyphkeep.mdb"), fixtures::fixtureText(QStringLiteral("rows/base-main.sql"))}});
    } catch (const dao::EngineError &error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
