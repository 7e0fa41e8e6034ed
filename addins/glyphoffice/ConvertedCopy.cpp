#include "ConvertedCopy.h"

QString ConvertedCopy(const QString &folder, const QString &name, QChar mark, const QString &extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return folder + u'/' + base + mark + extension;
}
