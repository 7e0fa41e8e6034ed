#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;
struct SharedState;

// The attribute boxes of the main window that the glyph display writes.
struct GlyphAttributeBoxes {
    QLineEdit *txt編號 = nullptr;
    QLineEdit *txt外字集 = nullptr;
    QLineEdit *txt字形 = nullptr;
    QLineEdit *txt總筆畫 = nullptr;
    QLineEdit *txt部首 = nullptr;
    QLineEdit *txt扣除部首筆畫 = nullptr;
    QLineEdit *txt注音 = nullptr;
    QLineEdit *txt內碼 = nullptr;
    QLineEdit *txt倉頡碼 = nullptr;
    QLineEdit *txt構字式 = nullptr;
    QLineEdit *txt冊數 = nullptr;
    QLineEdit *txt組字字數 = nullptr;
    QLineEdit *txt組字字數含異寫 = nullptr;
};

// The display of the current glyph in the main window. The script font name
// selects the database the glyph number belongs to (scriptOfFontName); a
// script number is mapped to the main database through its row's 楷書編號.
// Callers show the attributes first and the formula right after, with the
// same font name and number. A negative number changes nothing.

// The attribute display followed by the formula display, each box written
// once with its final text (a box never passes through empty on the way).
// The formula is found with formulaGlyphText, or without it with the glyph
// box's text as the attribute display leaves it.
void ShowGlyph(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
               const std::optional<QString> &formulaGlyphText, qint32 glyphNumber);

// Fills the attribute boxes from the glyph's main 檢字表 row and makes it the
// current glyph; points currentGlyphRecordset at mainGlyphRecordset. A glyph
// the main table lacks (or a script number without a main number) empties
// the boxes of ClearGlyphAttributes. The glyph text is not used.
void ShowGlyphAttributes(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
                         const QString &glyphText, qint32 glyphNumber);
// Empties every attribute box but txt編號 and txt外字集; no current glyph.
void ClearGlyphAttributes(SharedState &state, const GlyphAttributeBoxes &boxes);
// Shows the glyph's formula in txt構字式 and keeps its 部件序 in dragText,
// from the row found through currentGlyphRecordset: by formula (kind 5) for a
// repeat symbol with its component, else by number, else (number 0) by 字形.
// A row that is not found changes nothing.
void ShowGlyphFormula(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
                      const QString &glyphText, qint32 glyphNumber);

// Writes the text into the box unless the box shows it already: a box
// changes, and its change handler runs, only when what it shows changes.
void ShowBoxText(QLineEdit *box, const QString &text);

// 字形 of the radical with that 編號 in 康熙部首 or 說文部首; "" for none.
QString KangxiRadicalGlyph(SharedState &state, std::int16_t radicalNumber);
QString ShuowenRadicalGlyph(SharedState &state, std::int16_t radicalNumber);

// A Zhuyin reading with its trailing tone digit shown as a tone mark
// ("ㄇㄚ2" -> "ㄇㄚˊ", "ㄇㄚ5" -> "˙ㄇㄚ").
QString ZhuyinToneMark(const QString &reading);
// A Cangjie code of the letters A to Z shown as radical names ("AB" -> "日月");
// other characters are left out.
QString CangjieToRadicalNames(const QString &code);
