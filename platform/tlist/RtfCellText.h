#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// One stretch of a rich-text cell drawn in one font.
struct RtfRun {
    QString fontName; // empty: the row's own font
    QString text;

    friend bool operator==(const RtfRun &, const RtfRun &) = default;
};

// The text of a rich-text tree cell: the RTF subset that the tree-cell writer
// produces, read into runs of text with their font names.
//
// What is read:
// - "{\fonttbl ...}": entries "{\fN ... name;}" give font number N the face
//   name written before the ";", as code page 950 bytes ("\'hh" escapes or
//   plain ASCII characters).
// - Every other group is body text. "\fN" switches the font until the group
//   ends (fonts follow the RTF group nesting). The text of one stretch
//   ("\'hh" escapes, plain characters, "\\", "\{", "\}") is collected as one
//   code page 950 byte string and decoded at its end, so two escapes make one
//   double-byte character; a lead byte left alone at the end of a stretch
//   becomes U+FFFD.
// - A font number without an entry in the table gives the row's font (empty
//   name), as does text before any "\fN".
// - Other control words ("\rtf1", "\ansi", "\deflang1033", "\fscript", ...)
//   are skipped; a space after a control word belongs to it; line breaks are
//   ignored. Unbalanced braces or a cut-off escape end the text quietly.
// Runs come in text order; empty stretches give no run.
class RtfCellText {
public:
    explicit RtfCellText(QStringView rtf);

    const std::vector<RtfRun> &runs() const { return textRuns; }

    // The text of all runs joined, as a reader of the cell sees it.
    QString plainText() const;

private:
    std::vector<RtfRun> textRuns;
};
