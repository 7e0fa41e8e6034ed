#pragma once

#include "office/Story.h"

// The ranges of a text without tables (a Calc cell's, an Impress shape's or
// table cell's): "甲乙丙丁" is written into it, 乙 in one font and 丙 in
// another, and its ranges are checked (clamping at the end, the first
// character's font where the fonts of a range differ, positions after edits).
void expectFlatRanges(office::Story& story);

// A formula's place in a text without tables rewritten as the conversions
// write a value: the range over "乙丙" of "甲乙丙丁" (甲 and 丙 in another
// font) takes each value in 乙's font, then the first character of the value
// (a surrogate pair is one) or the whole value takes the other font.
void expectWrittenFonts(office::Story& story);

// A range's font read before it is written over, as the conversions do, and
// a font set between through another range: the range over "乙丙" of
// "甲乙丙丁" still takes each value in the format of 乙 as it is at the
// writing, whatever the character before it became.
void expectWrittenAfterTheFontIsRead(office::Story& story);
