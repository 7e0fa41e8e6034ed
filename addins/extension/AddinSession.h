#pragma once

#include "AddinDefinition.h"
#include "HandedRun.h"
#include "HelperAcceptor.h"
#include "LoApplication.h"

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace addinextension {

// Where a program of ours finds the frame a command came from: the socket
// it connects to and the one-time name of the frame there.
struct FrameOffer {
    QString socket;
    QString frameName;
};

// The add-in in one office process: a connection per office module, made when
// the module's first document opens (or its first command arrives), released
// when the office ends. Calls come on the office's main thread.
class AddinSession {
public:
    AddinSession(css::uno::Reference<css::uno::XComponentContext> context, AddinDefinition definition);
    ~AddinSession();

    // Connects the add-in to the module of the document, once.
    void connect(const css::uno::Reference<css::frame::XModel>& document);
    // The office asks about the add-in's commands in a frame: the connection
    // of its module gets ready for a click, now or once it is made.
    void commandsQueried(const css::uno::Reference<css::frame::XFrame>& frame);
    // Runs a command dispatched to the add-in from a document's frame;
    // "<scheme>:Unload" is the user's unload from that module. `hold` stands
    // for whoever waits for the command's end: it is dropped when the
    // command is done, unless the command keeps it (commandHold) for work
    // that goes on after it returns.
    void dispatch(const css::uno::Reference<css::frame::XFrame>& frame, const QString& commandUrl,
                  std::shared_ptr<void> hold = {});
    // The user's unload from every module (Writer, Calc, Impress), as before
    // the extension is removed: each module is connected first if it was
    // not, so that what an earlier session left in it goes too.
    void unloadEverywhere();
    // The office ends: every connection is released as on a host shut-down,
    // and programs of ours can no longer connect.
    void shutDown();

    // While a command runs: offers its frame to a program of ours, starting
    // (at the first offer) the acceptor they connect to; nullopt outside a
    // command or when no socket can be made.
    std::optional<FrameOffer> offerCommandFrame();
    // The socket programs of ours connect to, starting the acceptor when it
    // is not yet; nullopt once the office ends or when no socket can be made.
    std::optional<QString> programSocket();
    // While a command runs, once its frame is offered: its document handed
    // to a program of ours for one run (see HandedRun).
    std::shared_ptr<HandedRun> handCommandDocument(HandedRun::Terms terms);
    // While a command runs: the document of its frame.
    css::uno::Reference<css::frame::XModel> commandDocument() const;
    // While a command runs: the hold of whoever waits for its end (null when
    // nobody does).
    std::shared_ptr<void> commandHold() const { return commandHold_; }

    const AddinDefinition& definition() const { return definition_; }
    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }

private:
    struct Module {
        std::unique_ptr<office::libreoffice::LoApplication> application;
        std::unique_ptr<AddinConnection> connection;
    };

    Module* moduleOf(const css::uno::Reference<css::frame::XModel>& document);
    Module& moduleOf(office::HostKind host);
    void unload(Module& module);

    css::uno::Reference<css::uno::XComponentContext> context_;
    AddinDefinition definition_;
    std::map<office::HostKind, Module> modules_;
    std::set<office::HostKind> queriedBeforeConnection_;
    css::uno::Reference<css::frame::XFrame> commandFrame_; // while a command runs
    std::shared_ptr<void> commandHold_;                    // while a command runs
    std::unique_ptr<HelperAcceptor> acceptor_;
    bool shutDown_ = false;
};

} // namespace addinextension
