#pragma once

#include "PumpingLoad.h"
#include "WindowKind.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class MainWindowPort;
class TList;
struct SharedState;

// What the child windows with a tree share (the component search, the glyph
// structure, the component palette and the glyph windows): the tree
// tree字形樹狀結構 with the tree-window events, the design size a new MDI
// frame takes, the tree kept filling the window, the activation step run
// whenever the MDI area activates the window, and the unload when it closes.
// Main thread only.
class TreeWindowFrame : public QWidget
{
public:
    ~TreeWindowFrame() override;

    QSize sizeHint() const override;

protected:
    // focusKind: the window kind the tree's focus makes active, if any. The
    // design size is in pixels; a window whose size depends on its screen
    // passes an empty size and gives its own sizeHint.
    TreeWindowFrame(MainWindowPort &main, QSize designSize, std::optional<WindowKind> focusKind, QWidget *parent);

    virtual void Form_Activate() = 0;
    // Fits the tree to the window; by default the tree keeps the margins of
    // its top-left corner on the bottom and right as well.
    virtual void Form_Resize();
    // For a window whose loads let events run: a close asked for while one
    // of these runs is going calls stopLoad (deleting the window would pull
    // it from under the paused load) and the window closes once the last run
    // has ended.
    void closeAfterLoads(PumpingLoad::Runs &runs, std::function<void()> stopLoad);
    // The window's own unload steps, run before the frame reports the unload
    // to the bookkeeping and leaves the loaded windows.
    virtual void unloadSteps() {}

    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    MainWindowPort &main;
    SharedState &state;
    TList *tree字形樹狀結構;

private:
    void Form_Unload();

    const QSize windowDesignSize;
    PumpingLoad::Runs *watchedRuns = nullptr;
    std::function<void()> stopLoad;
    bool closeWhenLoaded = false; // a close waits for the running loads
};
