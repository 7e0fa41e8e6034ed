#pragma once

#include "Clipboard.h"
#include "CommandBars.h"
#include "Document.h"

#include <QString>
#include <memory>
#include <vector>

namespace office {

// A host application, as a program connected to it or driving it sees it.
class Application {
public:
    virtual ~Application() = default;

    // "Microsoft Word", "Microsoft Excel", ... (HostTable.h).
    virtual QString Name() const = 0;
    virtual office::CommandBars& CommandBars() = 0;
    virtual office::Clipboard& Clipboard() = 0;

    // The open documents of this host, in the order they were opened.
    virtual std::vector<std::shared_ptr<Document>> Documents() = 0;
    // The document of the active window (for a program of ours, the one it
    // last opened or activated while that is open); null when none is open.
    virtual std::shared_ptr<Document> ActiveDocument() = 0;
    // Opens a file in a new window, which becomes the active one.
    virtual std::shared_ptr<Document> Open(const QString& fullName) = 0;
    // Opens a file to read it and close it again: where the host can, with
    // no window the user would see drawn, and the active document stays.
    virtual std::shared_ptr<Document> OpenToRead(const QString& fullName) { return Open(fullName); }
    // Deletes a file that is not open; nothing happens when there is none.
    // OfficeError when it cannot be deleted.
    virtual void Kill(const QString& fullName);

    virtual bool ScreenUpdating() const = 0;
    virtual void SetScreenUpdating(bool on) = 0;
    virtual QString StatusBar() const = 0;
    // Shows the status bar with the text.
    virtual void SetStatusBar(const QString& text) = 0;
    virtual void SetWaitCursor(bool wait) = 0;
    // A message box with an OK button, modal to the host's window.
    virtual void MessageBox(const QString& text, const QString& title) = 0;
    // Whether the host shows a window of its own over its documents (a
    // question such as whether to save changes), which a window of ours
    // must not cover; false where it cannot tell.
    virtual bool OwnDialogShown() { return false; }

    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Ends the application (documents still open are closed unsaved).
    virtual void Quit() = 0;

    // The active document as the host's own kind, or null.
    template <class T> std::shared_ptr<T> Active() { return std::dynamic_pointer_cast<T>(ActiveDocument()); }
};

} // namespace office
