#pragma once

#include "AddinDefinition.h"
#include "LoApplication.h"

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <map>
#include <memory>
#include <mutex>

namespace addinextension {

// The add-in in one office process: a connection per office module, made when
// the module's first document opens (or its first command arrives), released
// when the office ends. Calls come on the office's main thread.
class AddinSession {
public:
    AddinSession(css::uno::Reference<css::uno::XComponentContext> context, AddinDefinition definition);

    // Connects the add-in to the module of the document, once.
    void connect(const css::uno::Reference<css::frame::XModel>& document);
    // Runs a command dispatched to the add-in from a document's frame;
    // "<scheme>:Unload" is the user's unload from that module.
    void dispatch(const css::uno::Reference<css::frame::XModel>& document, const QString& commandUrl);
    // The office ends: every connection is released as on a host shut-down.
    void shutDown();

    const AddinDefinition& definition() const { return definition_; }

private:
    struct Module {
        std::unique_ptr<office::libreoffice::LoApplication> application;
        std::unique_ptr<AddinConnection> connection;
    };

    Module* moduleOf(const css::uno::Reference<css::frame::XModel>& document);

    css::uno::Reference<css::uno::XComponentContext> context_;
    AddinDefinition definition_;
    std::map<office::HostKind, Module> modules_;
};

} // namespace addinextension
