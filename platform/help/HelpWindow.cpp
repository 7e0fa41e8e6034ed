/*
 * Turns a QTextBrowser into a separate top-level help window whose title follows the loaded
 * document. It shows a file from its top, raised and activated.
 */
#include "HelpWindow.h"

#include <QScrollBar>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString fallbackTitle = u"說明"_s;
constexpr QSize openingSize(820, 760);

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(u"helpWindow"_s);
    setWindowFlag(Qt::Window);
    setOpenLinks(true);
    setOpenExternalLinks(true);
    resize(openingSize);
    // Runs on every source change, including links followed inside the window; a document with no
    // title gets the fixed fallback.
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(documentTitle().isEmpty() ? fallbackTitle : documentTitle());
    });
}

void HelpWindow::showDocument(const QString &helpFile)
{
    setSource(QUrl::fromLocalFile(helpFile));
    // Scrolls to the top, so a reused window does not keep its earlier scroll position.
    verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}
