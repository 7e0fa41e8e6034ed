#pragma once

#include <QString>

struct SharedState;

// Rich text for tree cells: a small RTF document in which plain characters are
// written in the style font and each composition formula inside the text
// becomes its glyph in an extension font.

// The character's code page 950 code as RTF escapes: "\'hh\'hh" for a
// double-byte code, "\'hh" for a single byte from 0x10 up, "" for anything
// else (a control character, an empty text). A character the code page lacks
// is written as "?". Only the first character counts.
QString RtfHexChar(const QString &character);

// The text as an RTF document with the font table of the style ("標楷體":
// fonts 0 to 8, any other style: fonts 16 to 24, 細明體 and its extension
// fonts). A formula is a bracketed text, or a run joined by join operators
// and repeat symbols (with the component before its first operator); it is
// sought by formula key on mainGlyphRecordset (left on the index 構字式) and
// written as the row's 字碼 in the font of its 字體, or as "●" in font 0 when
// the formula is unknown or its row has no 字碼.
QString TextToRtf(SharedState &state, const QString &text, const QString &style);
