#pragma once

// Makes SIGUSR1 bring the window this process shows (the candidate dialog)
// to the front: the add-in sends it when the user clicks an item again on a
// document whose run is still going. Call once, after the application object
// is made; the signal is taken on the main thread's event loop.
void bringToFrontOnSignal();
