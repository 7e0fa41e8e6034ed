#pragma once

#include <QString>

namespace office {
class Application;
}

namespace addins {

// Puts text where the user types, by each host's rule:
// - Word, FrontPage: the selection's text becomes the text (a selected text is
//   replaced) and the caret stands after it;
// - Excel: the text goes onto the clipboard and is pasted into the active
//   cell, which it replaces (only the active cell, however many are selected);
// - PowerPoint: as Word, but only while text is selected; a selection of
//   shapes or slides gets nothing.
// Another host gets nothing. Host failures go to the caller.
void insertAtSelection(office::Application& application, const QString& text);

} // namespace addins
