#pragma once

class MainWindowPort;

// Installs the openers of the variant table, variant components, evolution
// and index windows (kinds 13 to 16) in the main window: opening one brings
// its loaded window forward, or creates it in the main window's MDI area,
// loads it and shows it. Closing a window deletes it.
void installVariantWindows(MainWindowPort &main);
