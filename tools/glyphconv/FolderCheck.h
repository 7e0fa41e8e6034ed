#pragma once

#include <QString>

// Whether two folders of a batch are the same directory: equal once one
// trailing separator is dropped and letters are upper-cased, or the same
// directory under another spelling ("./", "..", a symbolic link).
bool sameFolder(const QString &a, const QString &b);
