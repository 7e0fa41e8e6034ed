#include "LoApplication.h"

#include "LoOwnDialog.h"
#include "LoPresentation.h"
#include "LoTextDocument.h"
#include "LoWaitPointer.h"
#include "LoWorkbook.h"
#include "OfficeCalls.h"
#include "OfficeUrls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/awt/MessageBoxType.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XMessageBox.hpp>
#include <com/sun/star/awt/XMessageBoxFactory.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/awt/MessageBoxButtons.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

namespace office::libreoffice {

using namespace css;

namespace {

template <typename Driver>
std::shared_ptr<Document> makeDocument(const uno::Reference<uno::XComponentContext>& context,
                                       const uno::Reference<frame::XModel>& model, bool bridged)
{
    return std::make_shared<Driver>(context, model, bridged);
}

// The office module of each host the office has, and its driver.
struct Module {
    HostKind host;
    const char* id;
    // Whether an application that is not visible (one that works unseen) opens its
    // documents hidden; a headless Calc with views crashes on its idle work.
    // Impress not: a hidden presentation never becomes the active document
    // that a run goes on in.
    bool opensHiddenWhenInvisible;
    std::shared_ptr<Document> (*document)(const uno::Reference<uno::XComponentContext>&,
                                          const uno::Reference<frame::XModel>&, bool bridged);
};

constexpr Module Modules[] = {
    {HostKind::Word, "com.sun.star.text.TextDocument", true, makeDocument<LoTextDocument>},
    {HostKind::Excel, "com.sun.star.sheet.SpreadsheetDocument", true, makeDocument<LoWorkbook>},
    {HostKind::PowerPoint, "com.sun.star.presentation.PresentationDocument", false, makeDocument<LoPresentation>},
};

const Module* moduleOf(HostKind host)
{
    for (const auto& module : Modules)
        if (module.host == host)
            return &module;
    return nullptr;
}

const Module& moduleOfHost(HostKind host)
{
    if (const Module* module = moduleOf(host))
        return *module;
    throw OfficeError(QStringLiteral("no office module for this host"));
}

// A model that was closed throws on every call.
bool isOpen(const uno::Reference<frame::XModel>& model)
{
    try {
        return model.is() && model->getCurrentController().is();
    } catch (const uno::Exception&) {
        return false;
    }
}

uno::Reference<document::XUndoManager> undoManager(const uno::Reference<frame::XModel>& model)
{
    uno::Reference<document::XUndoManagerSupplier> supplier(model, uno::UNO_QUERY);
    return supplier.is() ? supplier->getUndoManager() : nullptr;
}

} // namespace

LoApplication::LoApplication(uno::Reference<uno::XComponentContext> context, HostKind host, Connection connection,
                             QString commandScheme)
    : context_(context)
    , host_(host)
    , opensHiddenWhenInvisible_(moduleOfHost(host).opensHiddenWhenInvisible)
    , name_(hostDescription(host)->name)
    , connection_(connection)
    , bars_(context, moduleId(host), connection == Connection::Bridged, std::move(commandScheme))
    , clipboard_(context)
{
}

LoApplication::~LoApplication()
{
    try {
        unlockAll();
    } catch (const uno::Exception&) {
        // An office that went away keeps no locks.
    }
}

QString LoApplication::moduleId(HostKind host)
{
    return QString::fromLatin1(moduleOfHost(host).id);
}

std::vector<HostKind> LoApplication::moduleHosts()
{
    std::vector<HostKind> hosts;
    for (const auto& module : Modules)
        hosts.push_back(module.host);
    return hosts;
}

HostKind LoApplication::hostOf(const uno::Reference<frame::XModel>& model)
try {
    uno::Reference<lang::XServiceInfo> info(model, uno::UNO_QUERY);
    if (info.is())
        for (const auto& module : Modules)
            if (info->supportsService(rtl::OUString::createFromAscii(module.id)))
                return module.host;
    return HostKind::Other;
} catch (...) { officeFailed(); }

QString LoApplication::Name() const
{
    return name_;
}

std::shared_ptr<Document> LoApplication::documentOf(const uno::Reference<frame::XModel>& model)
try {
    for (const Known& known : documents_)
        if (known.model == model)
            return known.document;
    const Module* module = moduleOf(hostOf(model));
    if (!module)
        return nullptr;
    std::shared_ptr<Document> document = module->document(context_, model, connection_ == Connection::Bridged);
    documents_.push_back({model, module->host, document});
    return document;
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<Document>> LoApplication::Documents()
try {
    // Documents closed since the last call are forgotten, each asked once;
    // the others are known open and of their host without asking again.
    forgetClosed();
    std::vector<std::shared_ptr<Document>> open;
    auto components = frame::Desktop::create(context_)->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        const auto known = std::ranges::find(documents_, model, &Known::model);
        if (known != documents_.end() ? known->host == host_ : isOpen(model) && hostOf(model) == host_)
            open.push_back(documentOf(model));
    }
    return open;
} catch (...) { officeFailed(); }

std::shared_ptr<Document> LoApplication::ActiveDocument()
try {
    // The document this application last opened or activated stays its
    // active one while it is open: two runs of one office each keep theirs
    // when the other opens a document, which becomes the office's current one.
    if (isOpen(active_))
        return documentOf(active_);
    uno::Reference<frame::XModel> current(frame::Desktop::create(context_)->getCurrentComponent(), uno::UNO_QUERY);
    if (isOpen(current) && hostOf(current) == host_)
        return documentOf(current);
    const auto open = Documents();
    return open.empty() ? nullptr : open.back();
} catch (...) { officeFailed(); }

uno::Reference<frame::XModel> LoApplication::load(const QString& fullName, bool hidden)
{
    uno::Reference<frame::XComponentLoader> loader(frame::Desktop::create(context_), uno::UNO_QUERY_THROW);
    uno::Reference<frame::XModel> model;
    try {
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments[0].Name = "Hidden";
        arguments[0].Value <<= hidden;
        model.set(loader->loadComponentFromURL(officeUrlOf(context_, fullName),
                                               "_blank", 0, arguments),
                  uno::UNO_QUERY);
    } catch (const uno::Exception& error) {
        throw OfficeError(QStringLiteral("cannot open %1: %2").arg(fullName, toQString(error.Message)));
    }
    if (!model.is() || hostOf(model) != host_)
        throw OfficeError(QStringLiteral("cannot open %1").arg(fullName));
    return model;
}

std::shared_ptr<Document> LoApplication::OpenToRead(const QString& fullName)
try {
    return documentOf(load(fullName, true));
} catch (...) { officeFailed(); }

std::shared_ptr<Document> LoApplication::Open(const QString& fullName)
try {
    const auto model = load(fullName, !visible_ && opensHiddenWhenInvisible_);
    forgetClosed();
    active_ = model;
    opened_.push_back(model);
    if (!screenUpdating_)
        lock(model);
    if (waitCursor_)
        showWait({model}, true);
    return documentOf(model);
} catch (...) { officeFailed(); }

void LoApplication::Activate(const uno::Reference<frame::XModel>& model)
try {
    if (!isOpen(model) || hostOf(model) != host_)
        throw OfficeError(QStringLiteral("no open document of this host"));
    model->getCurrentController()->getFrame()->activate();
    active_ = model;
} catch (...) { officeFailed(); }

void LoApplication::SetScreenUpdating(bool on)
try {
    if (on == screenUpdating_)
        return;
    screenUpdating_ = on;
    // Off, the documents this application opened (a run's copy, documents
    // opened one after another) are locked, which spares the office its layout work on each
    // edit, with their undo (a pass of edits keeps no undo step per edit),
    // and one it opens meanwhile too; each locked one is unlocked again. The
    // documents the user had open stay as they are: they go on showing and
    // recording their edits, so that the user can undo what a run wrote there.
    if (on) {
        unlockAll();
    } else {
        forgetClosed();
        for (const auto& model : opened_)
            lock(model);
    }
} catch (...) { officeFailed(); }

// A closed document is let go: a program that opens one after the other
// would otherwise hold every model it closed, alive in the office.
void LoApplication::forgetClosed()
{
    std::erase_if(documents_, [](const Known& known) { return !isOpen(known.model); });
    std::erase_if(opened_, [](const auto& model) { return !isOpen(model); });
}

void LoApplication::lock(const uno::Reference<frame::XModel>& model)
{
    model->lockControllers();
    if (const auto undo = undoManager(model); undo.is())
        undo->lock();
    lockedModels_.push_back(model);
}

void LoApplication::unlockAll()
{
    for (const auto& model : lockedModels_)
        if (isOpen(model)) {
            // Calc lays out what changed while locked and takes that for a
            // change: a document saved while locked stays unmodified.
            const uno::Reference<util::XModifiable> modifiable(model, uno::UNO_QUERY);
            const bool unmodified = modifiable.is() && !modifiable->isModified();
            model->unlockControllers();
            if (const auto undo = undoManager(model); undo.is() && undo->isLocked())
                undo->unlock();
            if (unmodified && modifiable->isModified())
                modifiable->setModified(false);
        }
    lockedModels_.clear();
}

void LoApplication::SetWaitCursor(bool wait)
try {
    if (wait == waitCursor_)
        return;
    waitCursor_ = wait;
    std::vector<uno::Reference<frame::XModel>> models;
    if (wait) {
        for (const auto& document : Documents())
            models.push_back(dynamic_cast<LoDocumentCore&>(*document).model());
    } else {
        std::ranges::copy_if(std::exchange(waitingModels_, {}), std::back_inserter(models), isOpen);
    }
    showWait(models, wait);
} catch (...) { officeFailed(); }

void LoApplication::showWait(const std::vector<uno::Reference<frame::XModel>>& models, bool wait)
{
    // The documents of an application that is not visible have no windows to show a pointer.
    if (!visible_ || models.empty())
        return;
    try {
        const auto shown = showWaitPointer(context_, models, wait, connection_ == Connection::Bridged);
        if (wait)
            waitingModels_.insert(waitingModels_.end(), shown.begin(), shown.end());
    } catch (const uno::Exception&) {
        // only the pointers are missed
    }
}

void LoApplication::SetStatusBar(const QString& text)
try {
    statusBar_ = text;
    const auto document = text.isEmpty() || !visible_ ? nullptr : ActiveDocument();
    if (!document)
        return statusLine_.clear();
    statusLine_.show(dynamic_cast<LoDocumentCore&>(*document).model()->getCurrentController()->getFrame(), text);
} catch (...) { officeFailed(); }

bool LoApplication::OwnDialogShown()
try {
    return visible_ && ownDialogShown(context_);
} catch (...) { officeFailed(); }

void LoApplication::MessageBox(const QString& text, const QString& title)
try {
    uno::Reference<awt::XWindowPeer> parent;
    if (auto document = ActiveDocument()) {
        auto frame = dynamic_cast<LoDocumentCore&>(*document).model()->getCurrentController()->getFrame();
        uno::Reference<awt::XWindow2> window(frame->getContainerWindow(), uno::UNO_QUERY);
        if (window.is() && window->isVisible())
            parent.set(window, uno::UNO_QUERY);
    }
    if (!parent.is()) {
        messages_.push_back(title + u':' + u' ' + text);
        return;
    }
    uno::Reference<awt::XMessageBoxFactory> factory(awt::Toolkit::create(context_), uno::UNO_QUERY_THROW);
    factory->createMessageBox(parent, awt::MessageBoxType_INFOBOX, awt::MessageBoxButtons::BUTTONS_OK, toOUString(title),
                              toOUString(text))
        ->execute();
} catch (...) { officeFailed(); }

void LoApplication::Quit()
try {
    frame::Desktop::create(context_)->terminate();
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
