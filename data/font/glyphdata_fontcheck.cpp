// glyphdata_fontcheck PROGRAM_FOLDER [FONT_FILE ...]: lists every private-use
// code point that the five glyph databases of the program folder use, and
// every composition symbol U+F6A3 to U+F6B0, that a component font has no
// glyph for. The fonts default to the program folder's Gkpeudc.tte and, when
// present, Gkpeudck.tte. Prints one line per code point and font lacking it,
// then a summary; exits with 0 when every font has every glyph, 1 when some
// are missing, 2 when the folder or a font cannot be read.
#include "CompositionSymbols.h"
#include "DBEngine.h"
#include "EngineError.h"
#include "FontCharacters.h"
#include "PrivateUseCodes.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<std::filesystem::path> defaultFonts(const std::filesystem::path &folder)
{
    std::vector<std::filesystem::path> fonts = {folder / "Gkpeudc.tte"};
    if (std::filesystem::exists(folder / "Gkpeudck.tte"))
        fonts.push_back(folder / "Gkpeudck.tte");
    return fonts;
}

QString codeText(char16_t code)
{
    return u"U+%1"_s.arg(int(code), 4, 16, QChar(u'0')).toUpper();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: glyphdata_fontcheck PROGRAM_FOLDER [FONT_FILE ...]\n";
        return 2;
    }
    const std::filesystem::path folder(arguments[1].toStdU16String());
    std::vector<std::filesystem::path> fontFiles;
    for (qsizetype i = 2; i < arguments.size(); ++i)
        fontFiles.emplace_back(arguments[i].toStdU16String());
    if (fontFiles.empty())
        fontFiles = defaultFonts(folder);
    try {
        std::map<char16_t, QString> codes = privateUseCodes(dao::DBEngine(), folder);
        for (const char16_t symbol : compositionSymbols::inTableOrder)
            codes.try_emplace(symbol, u"composition symbol"_s);
        int missing = 0;
        QStringList names;
        for (const std::filesystem::path &file : fontFiles) {
            const FontCharacters font(file);
            const QString name = QString::fromStdU16String(file.filename().u16string());
            names.append(name);
            for (const auto &[code, place] : codes) {
                if (font.contains(code))
                    continue;
                ++missing;
                std::cout << qPrintable(codeText(code) + u"  "_s + place + u"  no glyph in "_s + name) << '\n';
            }
        }
        std::cout << codes.size() << " private-use code points (databases and composition symbols), " << missing
                  << " without a glyph in " << qPrintable(names.join(u", "_s)) << '\n';
        return missing == 0 ? 0 : 1;
    } catch (const dao::EngineError &error) {
        std::cerr << "glyphdata_fontcheck: " << error.what() << '\n';
    } catch (const std::exception &error) {
        std::cerr << "glyphdata_fontcheck: " << error.what() << '\n';
    }
    return 2;
}
