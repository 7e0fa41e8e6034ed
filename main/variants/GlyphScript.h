#pragma once

#include "ScriptTables.h"

#include <QString>

#include <optional>

struct SharedState;

// The script a font name names, and with it the database a glyph number
// belongs to: "北師大說文小篆" and "北師大說文重文" the seal, "Qenli金文" the
// bronze, "Qenli甲骨文" the oracle-bone, "Qenli楚系文字" the Chu database;
// any other name (the style fonts, the extension fonts, "hzkf") the main one.
// Names compare exactly.
const ScriptTables &scriptOfFontName(const QString &fontName);

// The font name a glyph window passes on with a number of the main database.
inline const QString regularScriptFontName = QStringLiteral("標楷體");

// The glyph's number in the main database: the number itself for the main
// database, else the 楷書編號 of the script row of that number; none when
// that row or its 楷書編號 is missing.
std::optional<qint32> regularScriptNumber(SharedState &state, const QString &fontName, qint32 number);
