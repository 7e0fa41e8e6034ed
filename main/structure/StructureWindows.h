#pragma once

class MainWindowPort;

// Installs the openers of the component search and structure windows in the
// main window: opening one brings its loaded window forward, or creates it
// in the main window's MDI area, loads it and shows it. Closing a window
// deletes it.
void installStructureWindows(MainWindowPort &main);
