#pragma once

#include "WindowKind.h"

#include <QList>
#include <QString>

class mdi漢字字形;

// One call of a glyph window's 載入字形.
struct LoadCall {
    WindowKind window;
    QString fontName;
    QString glyphText;
    qint32 number;
    bool operator==(const LoadCall &) const = default;
};

// Opens a child window of a glyph kind in main's MDI area whose 載入字形
// appends its calls to loadCalls, and sets the kind's open flag in the shared
// state. loadCalls must outlive the window.
void openRecordingGlyphWindow(mdi漢字字形 &main, WindowKind kind, QList<LoadCall> &loadCalls);
