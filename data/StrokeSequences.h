#pragma once

#include <QHash>
#include <QString>

#include <filesystem>

// Stroke sequences from rime-data-stroke's stroke.dict.yaml (taken from the
// CNS 11643 full character database, so strokes are counted the Taiwan way):
// after the YAML header, which ends with the line "...", lines
// "character<tab>sequence[<tab>weight]", the sequence naming each stroke in
// writing order by h (橫), s (豎), p (撇), n (點), z (折). The first line of a
// character wins.
class StrokeSequences
{
public:
    static StrokeSequences read(const std::filesystem::path &file);

    // The number of strokes; 0 when the character has no sequence.
    int strokeCount(char32_t character) const;
    // The first stroke as 首筆 numbers it: 1 橫, 2 直, 3 撇, 4 點, 5 曲; 0
    // when the character has no sequence.
    int firstStroke(char32_t character) const;

private:
    QHash<char32_t, QString> m_sequences;
};
