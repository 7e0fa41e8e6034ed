#pragma once

#include <QString>

// True for the font names of the ancient scripts (seal, bronze, oracle bone,
// Chu). Their glyphs are codes of those fonts: a style change leaves them
// alone, and the main window shows such a glyph by its regular-script form.
bool isAncientScriptFont(const QString &fontName);
