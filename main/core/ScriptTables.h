#pragma once

#include "SharedState.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

// The five scripts of the system and everything that tells them apart: its
// fonts, its database with its shared
// recordsets, and how the component search orders its glyphs.
struct ScriptTables {
    QString scriptName; // currentScriptName
    SharedState::DatabasePtr SharedState::*database;
    SharedState::RecordsetPtr SharedState::*glyphs;     // 檢字表
    SharedState::RecordsetPtr SharedState::*components; // 字根
    SharedState::RecordsetPtr SharedState::*altForms;   // 異寫字根 (main: currentAltFormRecordset)
    QString fontName;   // the script's font; empty for 楷書, shown in the style font
    QString orderBy;    // ORDER BY list of the search
    QString numberField; // the main 檢字表's field of its number; empty for 楷書
};

// The five scripts, 楷書 first.
std::span<const ScriptTables> allScripts();
// The tables of one of the five scripts; nullptr for any other name.
const ScriptTables *findScript(const QString &scriptName);
// The tables of 楷書, the regular script.
const ScriptTables &regularScript();
// True for 楷書; the four ancient scripts differ from it in several steps.
bool isRegularScript(const QString &scriptName);
// True for 小篆, whose glyphs carry an explanation and 重文 variants.
bool isSealScript(const ScriptTables &script);
bool isSealScript(const QString &scriptName);
// True for the four scripts other than 楷書.
bool isAncientScript(const QString &scriptName);

// One item of the exclusive glyph-set and script choice of the menu 字集,
// with the key of its check mark in the settings file's section 字集.
struct GlyphSetChoice {
    QString key;
    QString menuItem;
    const ScriptTables *script; // currentScriptName after the choice
};
// The nine items in menu order, which is the settings file's order too: the
// four glyph sets of 楷書, the four ancient scripts, then all of 楷書.
extern const std::array<GlyphSetChoice, 9> glyphSetChoices;

// The font of the seal script's 重文 glyphs, a second font of 小篆.
inline const QString sealVariantFontName = QStringLiteral("北師大說文重文");
// The font name a glyph window passes on with a number of the main database,
// and the font of the component search's query box in 楷書.
inline const QString regularScriptFontName = QStringLiteral("標楷體");

// The script a font name names, and with it the database a glyph number
// belongs to: "北師大說文小篆" and "北師大說文重文" the seal, "Qenli金文" the
// bronze, "Qenli甲骨文" the oracle-bone, "Qenli楚系文字" the Chu database;
// any other name (the style fonts, the extension fonts, "hzkf") the main one.
// Names compare exactly.
const ScriptTables &scriptOfFontName(const QString &fontName);
// True for the font names of the ancient scripts (seal, bronze, oracle bone,
// Chu). Their glyphs are codes of those fonts: a style change leaves them
// alone, and the main window shows such a glyph by its regular-script form.
bool isAncientScriptFont(const QString &fontName);

// The fonts that 字體 13 to 17 name whatever the font table says: the seal,
// its 重文, the bronze, the oracle-bone and the Chu font; none for any other
// number.
std::optional<QString> fixedFontName(int fontNumber);

// The glyph's number in the main database: the number itself for the main
// database, else the 楷書編號 of the script row of that number; none when
// that row or its 楷書編號 is missing.
std::optional<qint32> regularScriptNumber(const SharedState &state, const QString &fontName, qint32 number);
