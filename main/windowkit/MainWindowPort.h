#pragma once

#include "WindowKind.h"

#include <QString>

#include <functional>

class QMdiArea;
class WindowBookkeeping;
class WindowRegistry;
struct SharedState;

// What a child window, and the opener that makes it, may ask of the main
// window. The main window implements it; the structure and variant windows
// see the main window through it alone, never its boxes and menus. Main
// thread only.
class MainWindowPort
{
public:
    virtual SharedState &sharedState() const = 0;
    // The loaded child windows and their operations; a window joins when
    // loaded and leaves when unloaded.
    virtual WindowRegistry &loadedWindows() = 0;
    // The main window's bookkeeping of the active child window.
    virtual WindowBookkeeping &bookkeeping() = 0;
    // The area the child windows live in.
    virtual QMdiArea *mdiArea() const = 0;
    // What opening a child window of this kind runs.
    virtual void setChildWindowOpener(WindowKind kind, std::function<void()> opener) = 0;

    // Whether the menu item of that name carries its check mark. A name the
    // menus lack throws std::out_of_range.
    virtual bool isChecked(const QString &menuItemName) const = 0;
    // Makes a menu item choosable again, as a window's item is when the
    // window closes. A name the menus lack throws std::out_of_range.
    virtual void enableMenuItem(const QString &menuItemName) = 0;

    // The status box.
    virtual QString statusText() const = 0;
    virtual void showStatus(const QString &text) = 0;

    // The glyph box: its text, and the name of the font it shows it in.
    virtual QString glyphText() const = 0;
    virtual QString glyphFontName() const = 0;
    // Shows a glyph in the attribute bar: its attributes and formula, written
    // in the script of scriptFontName (ShowGlyph of the core).
    virtual void showGlyph(const QString &scriptFontName, const QString &glyphText, qint32 number) = 0;

    // The symbol bar's stroke-count and first-stroke boxes: the index of the
    // chosen entry (-1 for none), and the text of a first-stroke entry.
    virtual int strokeCountChoice() const = 0;
    virtual int firstStrokeChoice() const = 0;
    virtual QString firstStrokeName(int index) const = 0;

protected:
    ~MainWindowPort() = default;
};
