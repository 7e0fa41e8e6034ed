#pragma once

#include "MainWindowFixture.h"
#include "ModalDialogs.h"
#include "WindowBookkeeping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

// A child window as the main window's commands see it: its kind in its tag,
// the tree (and for the component search its query box), and the unload
// step of every real child window: tell the bookkeeping, leave the loaded
// windows.
class FakeChildWindow : public QWidget
{
public:
    FakeChildWindow(mdi漢字字形 &main, WindowKind kind)
        : main(main)
    {
        WindowRegistry::setTag(this, QString::number(kind));
        tree = new TList(this);
        tree->setObjectName(QStringLiteral("tree字形樹狀結構"));
        if (kind == windowKind::derivation) {
            queryBox = new QLineEdit(this);
            queryBox->setObjectName(QStringLiteral("txt構字式"));
        }
    }

    TList *tree = nullptr;
    QLineEdit *queryBox = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        main.bookkeeping().OnChildUnload();
        main.loadedWindows().remove(this);
        QWidget::closeEvent(event);
    }

private:
    mdi漢字字形 &main;
};

// The main window with openers that create fake child windows on first use
// and keep an open one as it is, as the real windows do; the palette's
// openers (classes 1 to 10) take the class in pendingWindowKind every time.
class ChildWindowFixture : public MainWindowFixture
{
protected:
    mdi漢字字形 &startWithFakeWindows(const QString &extraMainRows = {})
    {
        start(extraMainRows);
        installFakeOpeners();
        return *window;
    }

    void installFakeOpeners()
    {
        for (WindowKind kind = windowKind::derivation; kind <= windowKind::index; ++kind) {
            window->setChildWindowOpener(kind, [this, kind] {
                opened.append(kind);
                if (!window->loadedWindows().findByKind(kind))
                    createWindow(kind);
            });
        }
        for (WindowKind kind = windowKind::firstPaletteClass; kind <= windowKind::lastPaletteClass; ++kind) {
            window->setChildWindowOpener(kind, [this] {
                const WindowKind symbolClass = state.pendingWindowKind;
                opened.append(symbolClass);
                QWidget *palette = paletteWindow();
                if (!palette)
                    palette = createWindow(symbolClass);
                WindowRegistry::setTag(palette, QString::number(symbolClass));
            });
        }
    }

    FakeChildWindow *createWindow(WindowKind kind)
    {
        auto *child = new FakeChildWindow(*window, kind);
        window->mdiArea()->addSubWindow(child)->show();
        window->loadedWindows().add(child);
        created.append(kind);
        return child;
    }

    FakeChildWindow *fake(WindowKind kind) const
    {
        return dynamic_cast<FakeChildWindow *>(window->loadedWindows().findByKind(kind));
    }

    QWidget *paletteWindow() const
    {
        for (QWidget *loaded : window->loadedWindows().windows()) {
            const auto kind = WindowRegistry::kindOf(loaded);
            if (kind && windowKind::isPalette(*kind))
                return loaded;
        }
        return nullptr;
    }

    QMdiSubWindow *frameOf(WindowKind kind) const
    {
        QWidget *child = window->loadedWindows().findByKind(kind);
        return child ? dynamic_cast<QMdiSubWindow *>(child->parentWidget()) : nullptr;
    }

    // The kinds of the shown child windows by their place: left to right,
    // top to bottom within a column.
    QList<WindowKind> kindsByPlace() const
    {
        QList<QWidget *> shown;
        for (QWidget *loaded : window->loadedWindows().windows()) {
            if (loaded != window.get() && loaded->parentWidget() && loaded->parentWidget()->isVisible())
                shown.append(loaded);
        }
        std::sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) {
            const QPoint pa = a->parentWidget()->pos();
            const QPoint pb = b->parentWidget()->pos();
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        QList<WindowKind> kinds;
        for (const QWidget *child : shown)
            kinds.append(*WindowRegistry::kindOf(child));
        return kinds;
    }

    QList<WindowKind> opened;
    QList<WindowKind> created;
};

