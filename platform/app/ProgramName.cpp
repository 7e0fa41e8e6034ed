/*
 * Sets the application name only; the display name stays unset.
 */
#include "ProgramName.h"

#include <QCoreApplication>

void nameProgram(const QString &name)
{
    QCoreApplication::setApplicationName(name);
}
