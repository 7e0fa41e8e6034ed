/*
 * Maps the five ancient-script font names to their script tables, and turns a script glyph number
 * into its main-database number through the 楷書編號 field.
 */
#include "GlyphScript.h"

#include "Recordset.h"
#include "SeekOnIndex.h"

using namespace Qt::StringLiterals;

namespace {

struct ScriptFontName {
    const char16_t *fontName;
    const char16_t *scriptName;
};

constexpr ScriptFontName scriptFontNames[] = {
    {u"北師大說文小篆", u"小篆"}, {u"北師大說文重文", u"小篆"}, {u"Qenli金文", u"金文"},
    {u"Qenli甲骨文", u"甲骨文"},  {u"Qenli楚系文字", u"楚系文字"},
};

} // namespace

const ScriptTables &scriptOfFontName(const QString &fontName)
{
    // A linear search by exact comparison; the first matching entry decides the script.
    for (const ScriptFontName &entry : scriptFontNames) {
        if (fontName == QStringView(entry.fontName))
            return *findScript(QString::fromUtf16(entry.scriptName));
    }
    return regularScript();
}

std::optional<qint32> regularScriptNumber(SharedState &state, const QString &fontName, qint32 number)
{
    const ScriptTables &script = scriptOfFontName(fontName);
    if (isRegularScript(script.scriptName))
        return number;
    // The script's member pointer selects that script's recordset in the shared state.
    dao::Recordset &glyphs = *(state.*script.glyphs);
    if (!seekOnIndex(glyphs, u"編號"_s, number))
        return std::nullopt;
    const QVariant mainNumber = glyphs.Fields(u"楷書編號"_s);
    // A Null 楷書編號 gives no number, just as a missing row does.
    return mainNumber.isNull() ? std::nullopt : std::optional<qint32>(mainNumber.toInt());
}
