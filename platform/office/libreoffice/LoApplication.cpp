#include "LoApplication.h"

#include "LoPresentation.h"
#include "LoTextDocument.h"
#include "LoWaitPointer.h"
#include "LoWorkbook.h"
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
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>

#include <QUrl>
#include <algorithm>
#include <utility>

namespace office::libreoffice {

using namespace css;

namespace {

struct Module {
    HostKind host;
    const char* id;
};

constexpr Module Modules[] = {
    {HostKind::Word, "com.sun.star.text.TextDocument"},
    {HostKind::Excel, "com.sun.star.sheet.SpreadsheetDocument"},
    {HostKind::PowerPoint, "com.sun.star.presentation.PresentationDocument"},
};

// A model that was closed throws on every call.
bool isOpen(const uno::Reference<frame::XModel>& model)
{
    try {
        return model.is() && model->getCurrentController().is();
    } catch (const uno::Exception&) {
        return false;
    }
}

} // namespace

LoApplication::LoApplication(uno::Reference<uno::XComponentContext> context, HostKind host, Connection connection)
    : context_(context), host_(host), connection_(connection), bars_(context, moduleId(host)), clipboard_(context)
{
}

QString LoApplication::moduleId(HostKind host)
{
    for (const auto& module : Modules)
        if (module.host == host)
            return QString::fromLatin1(module.id);
    throw OfficeError(QStringLiteral("no office module for this host"));
}

HostKind LoApplication::hostOf(const uno::Reference<frame::XModel>& model)
{
    uno::Reference<lang::XServiceInfo> info(model, uno::UNO_QUERY);
    if (info.is())
        for (const auto& module : Modules)
            if (info->supportsService(rtl::OUString::createFromAscii(module.id)))
                return module.host;
    return HostKind::Other;
}

QString LoApplication::Name() const
{
    switch (host_) {
    case HostKind::Word:
        return WordHostName;
    case HostKind::Excel:
        return ExcelHostName;
    case HostKind::PowerPoint:
        return PowerPointHostName;
    default:
        return {};
    }
}

std::shared_ptr<Document> LoApplication::documentOf(const uno::Reference<frame::XModel>& model)
{
    std::erase_if(documents_, [](const auto& entry) { return !isOpen(entry.first); });
    for (const auto& [known, document] : documents_)
        if (known == model)
            return document;
    std::shared_ptr<Document> document;
    switch (hostOf(model)) {
    case HostKind::Word:
        document = std::make_shared<LoTextDocument>(context_, model, connection_ == Connection::Bridged);
        break;
    case HostKind::Excel:
        document = std::make_shared<LoWorkbook>(context_, model, connection_ == Connection::Bridged);
        break;
    case HostKind::PowerPoint:
        document = std::make_shared<LoPresentation>(context_, model, connection_ == Connection::Bridged);
        break;
    default:
        return nullptr;
    }
    documents_.emplace_back(model, document);
    return document;
}

std::vector<std::shared_ptr<Document>> LoApplication::Documents()
{
    std::vector<std::shared_ptr<Document>> open;
    auto components = frame::Desktop::create(context_)->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (isOpen(model) && hostOf(model) == host_)
            open.push_back(documentOf(model));
    }
    return open;
}

std::shared_ptr<Document> LoApplication::ActiveDocument()
{
    uno::Reference<frame::XModel> current(frame::Desktop::create(context_)->getCurrentComponent(), uno::UNO_QUERY);
    if (isOpen(current) && hostOf(current) == host_)
        return documentOf(current);
    if (isOpen(active_))
        return documentOf(active_);
    const auto open = Documents();
    return open.empty() ? nullptr : open.back();
}

std::shared_ptr<Document> LoApplication::Open(const QString& fullName)
{
    uno::Reference<frame::XComponentLoader> loader(frame::Desktop::create(context_), uno::UNO_QUERY_THROW);
    uno::Reference<frame::XModel> model;
    try {
        // An application that is not visible (a batch tool's) opens its
        // documents hidden; a headless Calc with views crashes on its idle
        // work. Impress not: a hidden presentation never becomes the active
        // document that a run goes on in.
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments[0].Name = "Hidden";
        arguments[0].Value <<= !visible_ && host_ != HostKind::PowerPoint;
        model.set(loader->loadComponentFromURL(toOUString(QUrl::fromLocalFile(fullName).toString(QUrl::FullyEncoded)),
                                               "_blank", 0, arguments),
                  uno::UNO_QUERY);
    } catch (const uno::Exception& error) {
        throw OfficeError(QStringLiteral("cannot open %1: %2").arg(fullName, toQString(error.Message)));
    }
    if (!model.is() || hostOf(model) != host_)
        throw OfficeError(QStringLiteral("cannot open %1").arg(fullName));
    active_ = model;
    if (!screenUpdating_)
        lock(model);
    if (waitCursor_)
        showWait(model, true);
    return documentOf(model);
}

void LoApplication::Activate(const uno::Reference<frame::XModel>& model)
{
    if (!isOpen(model) || hostOf(model) != host_)
        throw OfficeError(QStringLiteral("no open document of this host"));
    model->getCurrentController()->getFrame()->activate();
    active_ = model;
}

void LoApplication::SetScreenUpdating(bool on)
{
    if (on == screenUpdating_)
        return;
    screenUpdating_ = on;
    // Screen updating is the application's: every open document of the host
    // is locked (which also spares the office its layout work on each edit),
    // and one opened meanwhile too; each locked one is unlocked again.
    if (on) {
        for (const auto& model : lockedModels_)
            if (isOpen(model))
                model->unlockControllers();
        lockedModels_.clear();
    } else {
        for (const auto& document : Documents())
            lock(dynamic_cast<LoDocumentCore&>(*document).model());
    }
}

void LoApplication::lock(const uno::Reference<frame::XModel>& model)
{
    model->lockControllers();
    lockedModels_.push_back(model);
}

void LoApplication::SetWaitCursor(bool wait)
{
    if (wait == waitCursor_)
        return;
    waitCursor_ = wait;
    if (wait) {
        for (const auto& document : Documents())
            showWait(dynamic_cast<LoDocumentCore&>(*document).model(), true);
        return;
    }
    for (const auto& model : std::exchange(waitingModels_, {}))
        if (isOpen(model))
            showWait(model, false);
}

void LoApplication::showWait(const uno::Reference<frame::XModel>& model, bool wait)
{
    // A batch office's documents have no windows to show a pointer.
    if (!visible_)
        return;
    try {
        showWaitPointer(context_, model, wait, connection_ == Connection::Bridged);
    } catch (const uno::Exception&) {
        return; // only the pointer is missed
    }
    if (wait)
        waitingModels_.push_back(model);
}

void LoApplication::SetStatusBar(const QString& text)
{
    statusBar_ = text;
    const auto document = text.isEmpty() || !visible_ ? nullptr : ActiveDocument();
    if (!document)
        return statusLine_.clear();
    statusLine_.show(dynamic_cast<LoDocumentCore&>(*document).model()->getCurrentController()->getFrame(), text);
}

void LoApplication::MessageBox(const QString& text, const QString& title)
{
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
}

void LoApplication::Quit()
{
    frame::Desktop::create(context_)->terminate();
}

} // namespace office::libreoffice
