#pragma once

#include <QString>

// Names the program ("glyphkeep", "GlyphConverter"), the title of its
// messages. It gets no display name of its own: the window system appends a
// display name to the caption of every top-level window ("選取目錄 —
// GlyphConverter"), and the windows carry their own captions.
void nameProgram(const QString &name);
