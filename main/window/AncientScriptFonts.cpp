/*
 * Compares the name exactly against five fixed names; any other name, including an empty one,
 * gives false.
 */
#include "AncientScriptFonts.h"

bool isAncientScriptFont(const QString &fontName)
{
    for (const char16_t *name : {u"Qenli楚系文字", u"Qenli甲骨文", u"Qenli金文", u"北師大說文重文", u"北師大說文小篆"}) {
        if (fontName == QStringView(name))
            return true;
    }
    return false;
}
