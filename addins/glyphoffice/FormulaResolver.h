#pragma once

#include "Candidate.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CandidateChooser;
class MissingCharacterLog;

namespace dao {
class Database;
class DBEngine;
class Recordset;
} // namespace dao

// A glyph's forms in the four ancient scripts, each "" when the row has none.
struct ScriptForms {
    QString seal;   // 小篆
    QString bronze; // 金文
    QString oracle; // 甲骨文
    QString chu;    // 楚系文字

    // The form to write in place of a formula set in a script's font; "" when
    // the font names no script or the glyph has no form in it.
    QString formFor(const QString &fontName) const;
};

// What the resolver settles on for one formula.
struct Resolution {
    QString ChosenChar;       // the value to write; "" writes nothing
    QString ChosenFont;       // the font of the value when ChosenFontSet < 0
    std::int16_t ChosenFontSet = 0; // 字體 of the written code: > 0 a font number, 0 no change
    QString FormulaOverride;  // 字形 of the matched or chosen row, "" when Null
    QString FormulaText;      // the source's new text; "" leaves the source alone
    ScriptForms scriptForms;  // of the exactly matched row, or of the first row of a component key
    bool logged = false;      // nothing to write: the formula is in the missing-character log

    bool writes() const { return !ChosenChar.isEmpty(); }
};

// Around the candidate dialog the host shows the formula (before) and puts
// its view back (after).
struct DialogView {
    std::function<void()> before;
    std::function<void()> after;
};

// Resolves a formula the same way for every host's converter: a formula
// found in a document is looked up in the main database by its formula key,
// then by its component sequence (字根序二) and its component set (字根組二);
// a component-key match is offered to the user, what is not found goes to the
// missing-character log. The resolver only reads the database.
//
// Failures of one formula (a Null field where a value is needed, a component
// sequence of more than 31 characters, a glyph number with no row) are thrown
// as dao::EngineError; the converter leaves that formula and goes on.
class FormulaResolver {
public:
    // Opens glyphkeep.mdb of the program folder and its table 檢字表;
    // dao::EngineError when it cannot. The component table 字根 and the
    // font-name table are read at their first use: most runs need neither.
    FormulaResolver(const std::filesystem::path &programFolder, MissingCharacterLog &log,
                   CandidateChooser &chooser);
    ~FormulaResolver();
    FormulaResolver(const FormulaResolver &) = delete;
    FormulaResolver &operator=(const FormulaResolver &) = delete;

    // The lookup cascade for a formula: `CurrentItem` as it stands in the
    // document, its kind and body (not empty).
    Resolution resolve(const QString &CurrentItem, std::int16_t FormulaKind, const QString &FormulaBody,
                       const DialogView &view = {});
    // The cascade for formula text as found in a document: a bracketed
    // formula by its body (kind 4), any other by its formula key; a formula
    // without components resolves to nothing.
    Resolution resolveText(const QString &CurrentItem, bool bracketed, const DialogView &view = {});
    // The glyph of a number (a numbered form): its code in the font "gkp98m".
    Resolution resolveNumber(qint64 number);

    // The font a written code takes: the extension font of sets 1 to 8 in the
    // style of the formula's font, the font-name table's entry for the other
    // font numbers, "" (no change) for 0 or a number without a name.
    QString fontOfSet(const QString &formulaFont, int fontSet) const;
    // What a resolution writes over a formula set in `formulaFont`: the
    // glyph's form in the script of that font (no font change), else its code
    // in the font of its font number ("" for no change).
    struct Written {
        QString value;
        QString font;
    };
    Written writtenFor(const Resolution &chosen, const QString &formulaFont) const;
    // The font a glyph's picture is drawn in, whatever font the formula has:
    // the formula's own where it is set in a script's font that has the
    // glyph's form, the font-name table's font for font numbers above 8,
    // else the component font in the formula's style.
    QString pictureFont(const Resolution &chosen, const QString &formulaFont) const;

    // The resolver stops (RunStopped) right after a candidate dialog when
    // `condition` holds then: the run's documents went away meanwhile.
    void stopWhen(std::function<bool()> condition) { stopCondition = std::move(condition); }

    // The canonical text of a formula: the glyph itself when `override` is
    // set, else the components joined by the kind's operator (kinds 1 to 3),
    // the body (kind 5), or the body in brackets.
    static QString BuildFormulaText(const QString &FormulaOverride, int FormulaKind, const QString &FormulaBody);
    // 字根序二 of a formula body: each component's stored 字根序二 (a repeat
    // symbol's component two to four times; a component of kind 9 none).
    QString ExpandComponents(const QString &FormulaBody);
    // 字根組二 of a component sequence: its characters by their 字根.編號.
    QString SortComponents(const QString &ComponentSequence);

private:
    using FontNameTable = std::array<QString, 21>;

    const FontNameTable &fontNames() const;
    dao::Recordset &components();
    Resolution exactMatch() const;
    Resolution componentMatch(const QString &CurrentItem, const QString &field, const QString &value,
                              const DialogView &view);
    void logMissing(const QString &CurrentItem);
    ScriptForms scriptFormsOfRow() const;

    std::unique_ptr<dao::DBEngine> engine;
    std::shared_ptr<dao::Database> GlyphDb;
    std::shared_ptr<dao::Recordset> IndexTable;
    std::shared_ptr<dao::Recordset> ComponentTable; // once components() opened it
    mutable std::optional<FontNameTable> fontNameTable;
    // The formulas resolved without the user, by kind and body: an exact
    // match, or no match at all (logged again for each formula that meets
    // it). The database does not change under a run, and most pages repeat
    // their formulas.
    QHash<std::pair<std::int16_t, QString>, Resolution> settled;
    MissingCharacterLog &log;
    CandidateChooser &chooser;
    std::function<bool()> stopCondition;
};
