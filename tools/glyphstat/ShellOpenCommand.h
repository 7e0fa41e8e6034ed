#pragma once

#include <QString>
#include <QStringList>

// A program to start, with its arguments (never a shell command line).
struct ProgramCall {
    QString program;
    QStringList arguments;
    bool operator==(const ProgramCall &) const = default;
};

// The command that opens a file of the extension (".txt"), as the registry
// names it under HKEY_CLASSES_ROOT: the extension's key gives the file type,
// whose "shell\open\command" gives the command line. Its text before the
// first "%" (all of it when it has none) is split into the program and its
// arguments, and the file is one more argument. When a value is missing or
// longer than 255 bytes, or the text is blank, the desktop's default opener
// (xdg-open) opens the file.
ProgramCall ShellOpenCommand(const QString &extension, const QString &file);
