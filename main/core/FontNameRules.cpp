/*
 * Rewrites font names to follow state.fontName. Only when it equals 細明體 exactly do names move
 * toward 細明體; otherwise AdaptFontNameToStyle moves them toward 標楷體. replaceFirst changes only the
 * first occurrence and leaves names without it unchanged.
 */
#include "FontNameRules.h"

#include "SharedState.h"

using namespace Qt::StringLiterals;

namespace {

const QString kaiStyle = u"標楷體"_s;
const QString mingStyle = u"細明體"_s;

bool isMingStyle(const SharedState &state)
{
    return state.fontName == mingStyle;
}

QString replaceFirst(QString name, const QString &from, const QString &to)
{
    const qsizetype at = name.indexOf(from);
    if (at >= 0)
        name.replace(at, from.size(), to);
    return name;
}

} // namespace

QString MapStyleFontName(const SharedState &state, const QString &name)
{
    // Only an exact 細明體 maps back, so 細明體外字集三 passes through unchanged.
    return isMingStyle(state) && name == mingStyle ? kaiStyle : name;
}

QString KaiToMingFontName(const SharedState &state, const QString &name)
{
    return isMingStyle(state) ? replaceFirst(name, kaiStyle, mingStyle) : name;
}

QString AdaptFontNameToStyle(const SharedState &state, const QString &name)
{
    return isMingStyle(state) ? replaceFirst(name, kaiStyle, mingStyle) : replaceFirst(name, mingStyle, kaiStyle);
}
