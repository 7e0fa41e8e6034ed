#include "RowAttributes.h"

#include "Big5Characters.h"
#include "CangjieCodes.h"
#include "PinyinZhuyin.h"
#include "SourceData.h"
#include "SourceError.h"
#include "VariantGroups.h"

namespace {

// Radical and residual strokes of a kRSKangXi or kRSUnicode value: the first
// of its "radical.strokes" entries; a prime after the radical (a simplified
// radical) is dropped.
void setRadical(GlyphRow &row, const QString &value)
{
    const QString first = value.section(u' ', 0, 0);
    const qsizetype dot = first.indexOf(u'.');
    if (dot <= 0)
        return;
    bool radicalOk = false;
    bool strokesOk = false;
    const int radical = first.first(dot).remove(u'\'').toInt(&radicalOk);
    const int strokes = first.sliced(dot + 1).toInt(&strokesOk);
    if (radicalOk && strokesOk) {
        row.radical = radical;
        row.residualStrokes = strokes;
    }
}

// Every standard Big5 character has its count in the reference (the Taiwan
// standard's stroke counts); one without is a damaged source.
void requireBig5Strokes(const std::vector<GlyphRow> &rows, const std::filesystem::path &strokeFile)
{
    for (const GlyphRow &row : rows) {
        if (row.big5Code != 0 && !row.strokes)
            throw SourceError(strokeFile, QStringLiteral("no strokes for the Big5 character %1 (U+%2)")
                                              .arg(QString(row.glyph))
                                              .arg(uint(row.character), 4, 16, QLatin1Char('0')));
    }
}

} // namespace

void fillRowAttributes(std::vector<GlyphRow> &rows, const SourceData &sources, const VariantGroups &variants,
                       const std::filesystem::path &strokeFile)
{
    for (GlyphRow &row : rows) {
        const char32_t data = sources.dataCharacter(row.character);
        if (data == 0)
            continue;
        if (const int count = sources.strokes.strokeCount(data))
            row.strokes = count;
        const QString kangxi = sources.unihan.value(unihan::radicalStrokeKangXi, data);
        setRadical(row, kangxi.isEmpty() ? sources.unihan.value(unihan::radicalStrokeUnicode, data) : kangxi);
        row.zhuyin = zhuyinOfPinyin(taiwanReading(sources.unihan.value(unihan::mandarin, data)));
        row.cangjie = primaryCangjieCode(sources.cangjie.value(row.character, sources.cangjie.value(data)),
                                         sources.unihan.value(unihan::cangjie, data));
        row.commonUse = isBig5LevelOne(row.big5Code);
        row.simplified = variants.isSimplified(row.character);
        row.hanyuDaZidian = !sources.unihan.value(unihan::hanYu, data).isEmpty();
    }
    requireBig5Strokes(rows, strokeFile);
}
