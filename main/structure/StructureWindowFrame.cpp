/*
 * A window frame that owns the structure tree control, hands it to TreeWindowEvents, and turns
 * Qt's resize, close and MDI activation into the Form_Resize, Form_Unload and Form_Activate steps.
 * Closing runs unloadSteps first, then the main window's OnChildUnload, then removes the frame
 * from the loaded-window list.
 */
#include "StructureWindowFrame.h"

#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "TList.h"
#include "TreeMargins.h"
#include "TreeWindowEvents.h"
#include "WindowBookkeeping.h"
#include "WindowRegistry.h"
#include "WindowVocabulary.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

StructureWindowFrame::StructureWindowFrame(MainWindowPort &main, QSize designSize,
                                           std::optional<WindowKind> focusKind, QWidget *parent)
    : QWidget(parent)
    , main(main)
    , state(main.sharedState())
    , tree字形樹狀結構(new TList(this))
    , windowDesignSize(designSize)
{
    tree字形樹狀結構->setObjectName(treeObjectName);
    new TreeWindowEvents(state, *tree字形樹狀結構, focusKind);
    // Every subwindow activation in the MDI area arrives here; only the subwindow whose widget is
    // this frame runs Form_Activate.
    connect(main.mdiArea(), &QMdiArea::subWindowActivated, this, guarded([this](QMdiSubWindow *frame) {
        if (frame && frame->widget() == this)
            Form_Activate();
    }));
}

StructureWindowFrame::~StructureWindowFrame() = default;

QSize StructureWindowFrame::sizeHint() const
{
    return windowDesignSize;
}

void StructureWindowFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void StructureWindowFrame::Form_Resize()
{
    keepTreeMargins(*this, *tree字形樹狀結構);
}

void StructureWindowFrame::closeEvent(QCloseEvent *event)
{
    // While deferClose returns true the close is refused: the window stays open and Form_Unload
    // does not run.
    if (deferClose()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void StructureWindowFrame::Form_Unload()
{
    unloadSteps();
    main.bookkeeping().OnChildUnload();
    main.loadedWindows().remove(this);
}
