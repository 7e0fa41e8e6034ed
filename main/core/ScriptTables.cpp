/*
 * Holds the fixed table of the five scripts. Each script is bound to its database and recordset
 * members of SharedState through member pointers. The functions look up a script by its name or
 * its font name, tell the regular and seal scripts apart, name the fonts 字體 13 to 17 stand for,
 * and map a script's glyph number to the main database. The menu choices point into this same
 * table, so a script can be compared by address or by name with the same result.
 */
#include "ScriptTables.h"

#include "Recordset.h"
#include "SeekOnIndex.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The regular script sorts by 部首筆畫排序 and the ancient scripts by 編號. Both then put the glyphs with
// the larger 組字字數 first.
const QString regularOrder = u"部首筆畫排序,組字字數 DESC "_s;
const QString ancientOrder = u"編號,組字字數 DESC "_s;

using S = SharedState;

const std::array<ScriptTables, 5> scripts{{
    {u"楷書"_s, &S::mainDatabase, &S::mainGlyphRecordset, &S::mainComponentRecordset,
     &S::currentAltFormRecordset, QString(), regularOrder, QString()},
    {u"小篆"_s, &S::sealDatabase, &S::sealGlyphRecordset, &S::sealComponentRecordset,
     &S::sealAltFormRecordset, u"北師大說文小篆"_s, ancientOrder, u"小篆編號"_s},
    {u"金文"_s, &S::bronzeDatabase, &S::bronzeGlyphRecordset, &S::bronzeComponentRecordset,
     &S::bronzeAltFormRecordset, u"Qenli金文"_s, ancientOrder, u"金文編號"_s},
    {u"甲骨文"_s, &S::oracleDatabase, &S::oracleGlyphRecordset, &S::oracleComponentRecordset,
     &S::oracleAltFormRecordset, u"Qenli甲骨文"_s, ancientOrder, u"甲骨文編號"_s},
    {u"楚系文字"_s, &S::chuDatabase, &S::chuGlyphRecordset, &S::chuComponentRecordset,
     &S::chuAltFormRecordset, u"Qenli楚系文字"_s, ancientOrder, u"楚系文字編號"_s},
}};

// 字體 13 to 17.
constexpr int firstFixedFont = 13;
// Position in this array is the font number minus 13. Position 0 is 字體 13, the seal font. The
// seal's 重文 font comes next, at 14, which places it before the bronze font and out of the scripts'
// order.
const std::array<QString, 5> fixedFonts{scripts[1].fontName, sealVariantFontName, scripts[2].fontName,
                                        scripts[3].fontName, scripts[4].fontName};

} // namespace

// Each entry points into scripts, so a choice's script can be compared by address with
// regularScript() or with the result of findScript.
const std::array<GlyphSetChoice, 9> glyphSetChoices{{
    {u"常用字"_s, u"mnu_常用字"_s, &scripts[0]},
    {u"五大碼"_s, u"mnu_Big5"_s, &scripts[0]},
    {u"簡化字"_s, u"mnu_簡化字總表"_s, &scripts[0]},
    {u"漢語大字典"_s, u"mnu_漢語大字典"_s, &scripts[0]},
    {u"說文解字"_s, u"mnu_小篆"_s, &scripts[1]},
    {u"金文編"_s, u"mnu_金文"_s, &scripts[2]},
    {u"甲骨類纂"_s, u"mnu_甲骨文"_s, &scripts[3]},
    {u"楚系簡帛文字編"_s, u"mnu_楚系文字"_s, &scripts[4]},
    {u"楷體字"_s, u"mnu_楷書"_s, &scripts[0]},
}};

std::span<const ScriptTables> allScripts()
{
    return scripts;
}

const ScriptTables *findScript(const QString &scriptName)
{
    const auto found = std::ranges::find(scripts, scriptName, &ScriptTables::scriptName);
    return found == scripts.end() ? nullptr : &*found;
}

const ScriptTables &regularScript()
{
    return scripts.front();
}

bool isRegularScript(const QString &scriptName)
{
    return scriptName == regularScript().scriptName;
}

bool isSealScript(const ScriptTables &script)
{
    return &script == &scripts[1];
}

bool isSealScript(const QString &scriptName)
{
    return scriptName == scripts[1].scriptName;
}

bool isAncientScript(const QString &scriptName)
{
    return findScript(scriptName) && !isRegularScript(scriptName);
}

// The 重文 font is tested first because no ScriptTables entry carries it. An empty name returns 楷書
// before the search; the search would also match it, since 楷書's fontName is empty.
const ScriptTables &scriptOfFontName(const QString &fontName)
{
    if (fontName == sealVariantFontName)
        return scripts[1];
    if (fontName.isEmpty())
        return regularScript();
    const auto found = std::ranges::find(scripts, fontName, &ScriptTables::fontName);
    return found == scripts.end() ? regularScript() : *found;
}

bool isAncientScriptFont(const QString &fontName)
{
    return !fontName.isEmpty() && &scriptOfFontName(fontName) != &regularScript();
}

std::optional<QString> fixedFontName(int fontNumber)
{
    // For example, 字體 15 gives place 2, the bronze font. 12 and 18 fall outside the range and give
    // none.
    const int place = fontNumber - firstFixedFont;
    if (place < 0 || place >= int(fixedFonts.size()))
        return std::nullopt;
    return fixedFonts[size_t(place)];
}

std::optional<qint32> regularScriptNumber(const SharedState &state, const QString &fontName, qint32 number)
{
    const ScriptTables &script = scriptOfFontName(fontName);
    if (isRegularScript(script.scriptName))
        return number;
    // The member pointer picks this script's shared glyph recordset. The seek leaves it on index
    // 編號 and on the row found, and every later user of that recordset starts from there.
    dao::Recordset &glyphs = *(state.*script.glyphs);
    if (!seekOnIndex(glyphs, u"編號"_s, number))
        return std::nullopt;
    const QVariant mainNumber = glyphs.Fields(u"楷書編號"_s);
    return mainNumber.isNull() ? std::nullopt : std::optional<qint32>(mainNumber.toInt());
}
