/*
 * Reads one 檢字表 row by number into a GlyphRecord and derives the text shown for it, treating Null
 * and empty fields alike.
 */
#include "GlyphRecord.h"

#include "Recordset.h"
#include "SeekOnIndex.h"
#include "SharedState.h"

using namespace Qt::StringLiterals;

namespace {

const QString missingGlyph = u"●"_s;

bool present(const QVariant &value)
{
    // A Null field and an empty string both count as absent.
    return !value.isNull() && !value.toString().isEmpty();
}

} // namespace

QString GlyphRecord::glyphText() const
{
    if (present(glyph))
        return glyph.toString();
    return present(code) ? code.toString() : missingGlyph;
}

QString GlyphRecord::codeText() const
{
    return present(code) ? code.toString() : glyphText();
}

GlyphRecord readGlyphRecord(dao::Recordset &glyphs, qint32 number)
{
    GlyphRecord record;
    record.number = number;
    if (!seekOnIndex(glyphs, u"編號"_s, number))
        return record;
    record.found = true;
    record.glyph = glyphs.Fields(u"字形"_s);
    record.code = glyphs.Fields(u"字碼"_s);
    const qlonglong font = glyphs.Fields(u"字體"_s).toLongLong();
    // 字體 values below 0 or at fontCount and above become 0; reading as a 64-bit value keeps a
    // large stored number from wrapping into range before the check.
    record.fontNumber = font >= 0 && font < SharedState::fontCount ? int(font) : 0;
    record.connection = glyphs.Fields(u"連接符號"_s);
    return record;
}
