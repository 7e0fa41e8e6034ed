/*
 * Builds the tree and its event object, runs Form_Activate when the MDI area activates this
 * window's frame, and refits the tree on each resize. On close it either waits for the watched
 * loads to end or runs the window's unload steps, then reports to the bookkeeping and leaves the
 * registry.
 */
#include "TreeWindowFrame.h"

#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "TList.h"
#include "TreeWindowEvents.h"
#include "WindowBookkeeping.h"
#include "WindowRegistry.h"
#include "WindowVocabulary.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

TreeWindowFrame::TreeWindowFrame(MainWindowPort &main, QSize designSize, std::optional<WindowKind> focusKind,
                                 QWidget *parent)
    : QWidget(parent)
    , main(main)
    , state(main.sharedState())
    , tree字形樹狀結構(new TList(this))
    , windowDesignSize(designSize)
{
    tree字形樹狀結構->setObjectName(treeObjectName);
    new TreeWindowEvents(state, *tree字形樹狀結構, focusKind);
    connect(main.mdiArea(), &QMdiArea::subWindowActivated, this, guarded([this](QMdiSubWindow *frame) {
        // The signal comes for every sub-window, and with null when none is active; only this
        // window's own frame counts.
        if (frame && frame->widget() == this)
            Form_Activate();
    }));
}

TreeWindowFrame::~TreeWindowFrame() = default;

QSize TreeWindowFrame::sizeHint() const
{
    return windowDesignSize;
}

void TreeWindowFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// A size that would not be positive is not set, so the smallest window keeps
// the tree's last size.
void TreeWindowFrame::Form_Resize()
{
    TList &tree = *tree字形樹狀結構;
    const int height = this->height() - 2 * tree.y();
    if (height > 0)
        tree.resize(tree.width(), height);
    const int width = this->width() - 2 * tree.x();
    if (width > 0)
        tree.resize(width, tree.height());
}

void TreeWindowFrame::closeAfterLoads(PumpingLoad::Runs &runs, std::function<void()> stop)
{
    watchedRuns = &runs;
    stopLoad = std::move(stop);
    runs.whenIdle = [this] {
        if (closeWhenLoaded) {
            // The MDI frame is closed when there is one, so the window goes with it; the queued
            // call runs after the ending load's destructor has returned.
            QWidget *frame = parentWidget() ? parentWidget() : this;
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        }
    };
}

void TreeWindowFrame::closeEvent(QCloseEvent *event)
{
    if (watchedRuns && watchedRuns->running > 0) {
        stopLoad();
        closeWhenLoaded = true;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void TreeWindowFrame::Form_Unload()
{
    unloadSteps();
    main.bookkeeping().OnChildUnload();
    main.loadedWindows().remove(this);
}
