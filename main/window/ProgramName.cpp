/*
 * Sets the process-wide application name through QCoreApplication::setApplicationName.
 */
#include "ProgramName.h"

#include <QCoreApplication>

void nameMainProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("glyphkeep"));
}
