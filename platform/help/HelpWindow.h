#pragma once

#include <QTextBrowser>

// The help document in a window of the program's own, for a desktop that
// has no viewer for it: Qt's rich-text browser over the HTML file, whose
// links are followed inside the window (a link that leaves the document goes
// to the desktop). A top-level window of its own beside the main window, not
// modal; the main window keeps one and shows it again.
class HelpWindow : public QTextBrowser
{
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the document at its top and brings the window forward.
    void showDocument(const QString &helpFile);
};
