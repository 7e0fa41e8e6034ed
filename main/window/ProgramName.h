#pragma once

// Names the main program "glyphkeep", the title of its messages. It gets no
// display name of its own: the window system appends a display name to the
// caption of every top-level window ("關於GlyphAtlas — glyphkeep"), and the
// windows carry their own captions.
void nameMainProgram();
