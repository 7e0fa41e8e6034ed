/*
 * Keeps the fixed tables of the five scripts in one array and looks them up by script name. 楷書 is
 * the array's first entry, and regularScript and isRegularScript rely on that order.
 */
#include "ScriptTables.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// 楷書 sorts by radical and stroke order, the ancient scripts by 編號; within equal keys, glyphs with
// a larger 組字字數 come first.
const QString regularOrder = u"部首筆畫排序,組字字數 DESC "_s;
const QString ancientOrder = u"編號,組字字數 DESC "_s;

using S = SharedState;

const std::array<ScriptTables, 5> scripts{{
    {u"楷書"_s, &S::mainDatabase, &S::mainGlyphRecordset, &S::mainComponentRecordset, &S::currentAltFormRecordset,
     QString(), regularOrder},
    {u"小篆"_s, &S::sealDatabase, &S::sealGlyphRecordset, &S::sealComponentRecordset, &S::sealAltFormRecordset,
     u"北師大說文小篆"_s, ancientOrder},
    {u"金文"_s, &S::bronzeDatabase, &S::bronzeGlyphRecordset, &S::bronzeComponentRecordset,
     &S::bronzeAltFormRecordset, u"Qenli金文"_s, ancientOrder},
    {u"甲骨文"_s, &S::oracleDatabase, &S::oracleGlyphRecordset, &S::oracleComponentRecordset,
     &S::oracleAltFormRecordset, u"Qenli甲骨文"_s, ancientOrder},
    {u"楚系文字"_s, &S::chuDatabase, &S::chuGlyphRecordset, &S::chuComponentRecordset, &S::chuAltFormRecordset,
     u"Qenli楚系文字"_s, ancientOrder},
}};

} // namespace

const ScriptTables *findScript(const QString &scriptName)
{
    // Names must match exactly; the first matching entry is returned, and no match gives nullptr.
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
