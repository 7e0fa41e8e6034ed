#pragma once

#include <QString>

// One candidate glyph of the candidate dialog: a slot of the conversion's
// candidate arrays (CandChar, CandKind, ... of slot i).
struct Candidate {
    QString CandChar;     // its code (字碼): the button's text, written on a choice
    short CandKind = 0;   // its formula kind (連接符號)
    QString CandBody;     // its component sequence (部件序)
    QString CandOverride; // its glyph field (字形), "" when empty
    QString CandFont;     // its extension font's name, "" when it has none
    QString CandFontSet;  // its font number (字體), as text
};
