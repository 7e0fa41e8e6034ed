#pragma once

#include "LoClipboard.h"
#include "LoCommandBars.h"
#include "LoStatusLine.h"
#include "office/Application.h"
#include "office/HostTable.h"

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <memory>
#include <vector>

namespace office::libreoffice {

// One office module as a host: Writer as Word, Calc as Excel, Impress as
// PowerPoint. Its documents are the office's open documents of that module.
class LoApplication : public Application {
public:
    enum class Connection { Bridged, InOffice };

    // `connection`: whether this process reaches the office over a bridge (a
    // program of ours, a test) or runs inside it (an extension).
    // `commandScheme`: the URL scheme of the controls added through this
    // application, which the protocol handler of whoever adds them is
    // registered for (see LoCommandBarControl::commandUrl); empty where no
    // control is added.
    LoApplication(css::uno::Reference<css::uno::XComponentContext> context, HostKind host,
                  Connection connection = Connection::Bridged, QString commandScheme = {});
    // Unlocks the documents that a run left locked (one that ended by a failure).
    ~LoApplication() override;

    // The host a model belongs to (Other for another module).
    static HostKind hostOf(const css::uno::Reference<css::frame::XModel>& model);
    static QString moduleId(HostKind host);
    // The hosts the office has a module for: Word, Excel, PowerPoint.
    static std::vector<HostKind> moduleHosts();

    QString Name() const override;
    office::CommandBars& CommandBars() override { return bars_; }
    office::Clipboard& Clipboard() override { return clipboard_; }
    std::vector<std::shared_ptr<Document>> Documents() override;
    std::shared_ptr<Document> ActiveDocument() override;
    std::shared_ptr<Document> Open(const QString& fullName) override;
    // Hidden: no window to draw.
    std::shared_ptr<Document> OpenToRead(const QString& fullName) override;
    bool ScreenUpdating() const override { return screenUpdating_; }
    // Off, the documents this application opened are locked (see the
    // definition); the user's own documents never are.
    void SetScreenUpdating(bool on) override;
    QString StatusBar() const override { return statusBar_; }
    // Shown in the status bar of the active document's window; "" gives the bar back.
    void SetStatusBar(const QString& text) override;
    // The wait pointer over every open document of the host, and one opened
    // meanwhile; the windows' own pointers again when it ends. A document
    // whose windows refuse it is converted all the same.
    void SetWaitCursor(bool wait) override;
    void MessageBox(const QString& text, const QString& title) override;
    // The office shows a window beside its documents' windows.
    bool OwnDialogShown() override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void Quit() override;

    // Makes the model's document the active one, as a click into its window
    // does (a program of ours working on the document a command came from).
    void Activate(const css::uno::Reference<css::frame::XModel>& model);
    // The document of a model, made once and kept while the model is open.
    std::shared_ptr<Document> documentOf(const css::uno::Reference<css::frame::XModel>& model);
    LoCommandBars& bars() { return bars_; }
    // Status texts are held by the office (LoStatusLine::holdIn).
    void holdStatusIn(css::uno::Reference<css::lang::XSingleServiceFactory> lines) { statusLine_.holdIn(std::move(lines)); }
    // Messages shown while no window can show them (a headless office).
    const std::vector<QString>& messages() const { return messages_; }

private:
    // Lets go of the documents that were closed since.
    void forgetClosed();
    void lock(const css::uno::Reference<css::frame::XModel>& model);
    void unlockAll();
    // Shows or takes back the wait pointer of the documents, all at once.
    void showWait(const std::vector<css::uno::Reference<css::frame::XModel>>& models, bool wait);

    css::uno::Reference<css::uno::XComponentContext> context_;
    HostKind host_;
    // Of the host's rows, read once (a host without a module throws first).
    bool opensHiddenWhenInvisible_;
    QString name_;
    Connection connection_;
    LoCommandBars bars_;
    LoClipboard clipboard_;
    // The documents met, each with the host of its module.
    struct Known {
        css::uno::Reference<css::frame::XModel> model;
        HostKind host;
        std::shared_ptr<Document> document;
    };
    std::vector<Known> documents_;
    css::uno::Reference<css::frame::XModel> active_;
    // The document of a file of this host, hidden or not.
    css::uno::Reference<css::frame::XModel> load(const QString& fullName, bool hidden);
    std::vector<css::uno::Reference<css::frame::XModel>> opened_; // by Open
    bool screenUpdating_ = true;
    std::vector<css::uno::Reference<css::frame::XModel>> lockedModels_; // while screen updating is off
    bool waitCursor_ = false;
    std::vector<css::uno::Reference<css::frame::XModel>> waitingModels_; // showing the wait pointer
    QString statusBar_;
    LoStatusLine statusLine_;
    bool visible_ = true;
    std::vector<QString> messages_;
};

} // namespace office::libreoffice
