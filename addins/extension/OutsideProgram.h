#pragma once

#include <QString>
#include <QStringList>

namespace addinextension {

// Starts a program of ours from inside the office, by its path with an
// argument list, and returns at once (the office watches the child and
// collects it when it ends). The program gets the office's environment and
// the bootstrap of the office's UNO runtime, so it can connect back. False
// when it cannot be started.
bool startOutsideProgram(const QString& program, const QStringList& arguments);

} // namespace addinextension
