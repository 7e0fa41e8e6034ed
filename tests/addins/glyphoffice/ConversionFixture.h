#pragma once

#include "CandidateChooser.h"
#include "FixtureDatabases.h"
#include "office/CharFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>

#include <deque>
#include <functional>
#include <string>
#include <filesystem>
#include <vector>

// The symbols of the conversion tests.
namespace sym {
inline const QString J1 = QString(QChar(0xF6A4)); // join, kind 1
inline const QString J2 = QString(QChar(0xF6A3)); // join, kind 2
inline const QString J3 = QString(QChar(0xF6A5)); // join, kind 3
inline const QString R2 = QString(QChar(0xF6A6)); // repeat twice
inline const QString R4 = QString(QChar(0xF6AB)); // repeat four times
inline const QString Open = QString(QChar(0xF6AE));
inline const QString Close = QString(QChar(0xF6AF));
inline QString pua(char16_t code) { return QString(QChar(code)); }
} // namespace sym

// Formulas of the conversion fixture database and what becomes of them.
namespace formulas {
using namespace Qt::StringLiterals;
inline const QString tree = u"木"_s + sym::J1 + u"木"_s;                            // 林, written back
inline const QString extension = u"口"_s + sym::J2 + u"木"_s;                       // U+E000 in font 1
inline const QString sequence = u"口"_s + sym::J3 + u"口"_s + sym::J3 + u"日"_s; // asks: U+E001 or 唱
inline const QString missing = u"月"_s + sym::J1 + u"日"_s;                         // in no row
inline const QString twoCodes = u"口"_s + sym::J1 + u"口"_s;                        // U+E000 U+E001 in font 1
inline const QString nullCode = u"月"_s + sym::J1 + u"月"_s;                        // a row without a code
} // namespace formulas

// What becomes of one formula: the text the copy and the source read after
// a conversion.
struct FormulaFate {
    QString formula;
    QString copied;
    QString written;
};

// A story of `count` formulas taken from `fates` in turn, each followed by
// " 字" or, every `paragraph`th, by `paragraphEnd`; and what the copy and the
// source read after a conversion.
struct FormulaStory {
    QString text;
    QString copy;
    QString source;
};

inline FormulaStory formulaStory(const std::vector<FormulaFate> &fates, int count, int paragraph,
                                 const QString &paragraphEnd)
{
    FormulaStory story;
    for (int k = 0; k < count; ++k) {
        const FormulaFate &fate = fates[size_t(k) % fates.size()];
        const QString gap = k % paragraph == paragraph - 1 ? paragraphEnd : QStringLiteral(" 字");
        story.text += fate.formula + gap;
        story.copy += fate.copied + gap;
        story.source += fate.written + gap;
    }
    return story;
}

inline office::CharFormat fontNamed(const QString &name)
{
    office::CharFormat format;
    format.fontName = name;
    return format;
}

// Answers the candidate dialog as a test scripts it, and records each question.
class ScriptedChooser : public CandidateChooser {
public:
    struct Question {
        QString item;
        QStringList codes; // CandChar of each candidate
    };

    void answer(CandidateChoice choice) { answers.push_back(choice); }
    CandidateChoice choose(const QString &item, std::span<const Candidate> candidates) override
    {
        Question question{item, {}};
        for (const Candidate &candidate : candidates)
            question.codes << candidate.CandChar;
        asked.push_back(question);
        if (onAsk)
            onAsk();
        if (answers.empty())
            return {CandidateChoice::Kind::Closed, -1};
        const CandidateChoice choice = answers.front();
        answers.pop_front();
        return choice;
    }

    // Whether a dialog would step back from the host's windows now.
    bool steppingBack() const { return stepBackCondition && stepBackCondition(); }

    std::vector<Question> asked;
    std::function<void()> onAsk; // runs while the dialog would be shown

private:
    std::deque<CandidateChoice> answers;
};

// A program folder with the conversion fixture's glyphkeep.mdb and a Windows
// folder of its own.
struct ConversionFolders {
    ConversionFolders()
    {
        fixtures::buildDatabase(programFolder(), QStringLiteral("glyphkeep.mdb"),
                                fixtures::fixtureText(QStringLiteral("rows/conversion-main.sql")));
    }
    std::filesystem::path programFolder() const { return program.path().toStdU16String(); }
    std::filesystem::path windowsDir() const { return windows.path().toStdU16String(); }
    std::filesystem::path logFile() const { return windowsDir() / "usrglyf.txt"; }

    QTemporaryDir program;
    QTemporaryDir windows;
};

// The faces the fixture font stands behind: the extension font of the pages
// and the component fonts of the Word pictures (fontconfig's aliases).
inline constexpr char pictureFontAliases[] =
    "<alias binding=\"same\"><family>標楷體外字集一</family><prefer><family>GlyphkeepTest</family></prefer></alias>"
    "<alias binding=\"same\"><family>標楷體</family><prefer><family>GlyphkeepTest</family></prefer></alias>"
    "<alias binding=\"same\"><family>細明體</family><prefer><family>GlyphkeepTest</family></prefer></alias>";

// A font configuration for the programs that tests and benchmarks start:
// the machine's fonts, and the fixture font behind pictureFontAliases.
inline QByteArray programFontConfiguration()
{
    return QByteArray("<fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                      "<dir>" GLYPHKEEP_FIXTURES_DIR "/glyphpicture</dir>")
         + pictureFontAliases + "</fontconfig>";
}

// Makes the fixture font, which draws U+E000 to U+E002, the one font of this
// process, behind pictureFontAliases: a font configuration of its own, so that
// fonts the machine's user has installed (a component font with every code)
// play no part.
inline bool installPictureFont()
{
    static const bool installed = [] {
        const auto font = reinterpret_cast<const FcChar8 *>(GLYPHKEEP_FIXTURES_DIR "/glyphpicture/GlyphkeepTest.ttf");
        const std::string aliases = std::string("<fontconfig>") + pictureFontAliases + "</fontconfig>";
        FcConfig *config = FcConfigCreate();
        return FcConfigAppFontAddFile(config, font) == FcTrue
            && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(aliases.c_str()), FcTrue) == FcTrue
            && FcConfigSetCurrent(config) == FcTrue;
    }();
    return installed;
}
