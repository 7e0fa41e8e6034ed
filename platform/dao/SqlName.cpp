/*
 * Doubles every double quote in the name and wraps the result in double quotes: a"b becomes
 * "a""b".
 */
#include "SqlName.h"

namespace dao {

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QChar(u'"'), QStringLiteral("\"\""));
    return QChar(u'"') + quoted + QChar(u'"');
}

} // namespace dao
