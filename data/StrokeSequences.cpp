/*
 * Parses the stroke dictionary into a map from each character to its stroke letters, from which
 * stroke counts and first strokes are read.
 */
#include "StrokeSequences.h"

#include "SourceText.h"

namespace {

// The stroke letters in the order of their 首筆 numbers 1 to 5.
constexpr QStringView strokeLetters = u"hspnz";

} // namespace

StrokeSequences StrokeSequences::read(const std::filesystem::path &file)
{
    const QString text = readTextFile(file);
    StrokeSequences strokes;
    bool inHeader = true;
    forEachDataLine(text, [&](QStringView line) {
        if (inHeader) {
            // The "..." line itself is skipped too; data starts on the next line.
            inHeader = line != u"...";
            return;
        }
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() < 2)
            return;
        const QList<uint> character = fields[0].toUcs4();
        // Multi-character keys are skipped; contains keeps a character's first line.
        if (character.size() == 1 && !strokes.m_sequences.contains(character[0]))
            strokes.m_sequences.insert(character[0], fields[1].toString());
    });
    return strokes;
}

int StrokeSequences::strokeCount(char32_t character) const
{
    return int(m_sequences.value(character).size());
}

int StrokeSequences::firstStroke(char32_t character) const
{
    const QString sequence = m_sequences.value(character);
    // A letter outside hspnz gives -1 + 1, the same 0 as no sequence; "pn" gives 3.
    return sequence.isEmpty() ? 0 : int(strokeLetters.indexOf(sequence[0])) + 1;
}
