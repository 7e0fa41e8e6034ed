#include "LoDocumentCore.h"

#include "MainThread.h"
#include "OfficeCalls.h"
#include "OfficeReleases.h"
#include "OfficeUrls.h"
#include "Uno.h"
#include "office/Document.h"
#include "office/OfficeError.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyAttribute.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <cppuhelper/implbase1.hxx>

#include <QFileInfo>

#include <atomic>

namespace office::libreoffice {

using namespace css;

namespace {

beans::PropertyValue property(const char* name, const uno::Any& value)
{
    beans::PropertyValue result;
    result.Name = rtl::OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

} // namespace

// Told by the office when a controller is disposed: its window closed, or
// the document.
class ControllerWatch : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    void SAL_CALL disposing(const lang::EventObject&) override { gone = true; }

    std::atomic<bool> gone = false;
};

LoDocumentCore::LoDocumentCore(uno::Reference<uno::XComponentContext> context, uno::Reference<frame::XModel> model,
                               int viewType, bool bridged)
    : context_(std::move(context)), model_(std::move(model)), window_(model_->getCurrentController(), viewType),
      bridged_(bridged)
{
}

QString LoDocumentCore::name() const
try {
    return QFileInfo(localPathOf(context_, model_->getURL())).fileName();
} catch (...) { officeFailed(); }

QString LoDocumentCore::path() const
try {
    const QString file = localPathOf(context_, model_->getURL());
    return file.isEmpty() ? QString() : QFileInfo(file).path();
} catch (...) { officeFailed(); }

QString LoDocumentCore::fullName() const
try {
    return localPathOf(context_, model_->getURL());
} catch (...) { officeFailed(); }

bool LoDocumentCore::saved() const
try {
    uno::Reference<util::XModifiable> modifiable(model_, uno::UNO_QUERY);
    return !modifiable.is() || !modifiable->isModified();
} catch (...) { officeFailed(); }

void LoDocumentCore::save()
try {
    if (model_->getURL().isEmpty())
        return askForFile();
    quiet();
    uno::Reference<frame::XStorable>(model_, uno::UNO_QUERY_THROW)->store();
} catch (...) { officeFailed(); }

void LoDocumentCore::askForFile()
{
    // The office's own Save As dialog, in front of the document's window; a
    // document whose window does not show (a headless or hidden one) stays
    // without a file, as nobody can answer.
    const uno::Reference<frame::XController> controller = model_->getCurrentController();
    const uno::Reference<frame::XFrame> frame = controller.is() ? controller->getFrame() : nullptr;
    const uno::Reference<awt::XWindow2> window(frame.is() ? frame->getContainerWindow() : nullptr, uno::UNO_QUERY);
    if (!window.is() || !window->isVisible())
        return;
    const auto saveAs = [this, frame] {
        frame::DispatchHelper::create(context_)->executeDispatch(
            uno::Reference<frame::XDispatchProvider>(frame, uno::UNO_QUERY_THROW), ".uno:SaveAs", "", 0, {});
    };
    if (bridged_)
        runOnMainThread(context_, saveAs);
    else
        saveAs();
}

// A save walks every text of the document, and the office crashed when an
// object of one of them that this process had let go of died in the middle
// of the walk (see awaitReleases).
void LoDocumentCore::quiet() const
{
    if (bridged_)
        awaitReleases(context_);
}

uno::Sequence<beans::PropertyValue> LoDocumentCore::storeArguments(const QString& fullName, const QString& format)
{
    const QString filter = format.isEmpty() ? filterForExtension(fullName) : format;
    uno::Sequence<beans::PropertyValue> arguments(filter.isEmpty() ? 1 : 2);
    arguments[0] = property("Overwrite", uno::Any(true));
    if (!filter.isEmpty())
        arguments[1] = property("FilterName", uno::Any(toOUString(filter)));
    return arguments;
}

void LoDocumentCore::saveAs(const QString& fullName, const QString& format)
try {
    try {
        quiet();
        uno::Reference<frame::XStorable>(model_, uno::UNO_QUERY_THROW)
            ->storeAsURL(officeUrlOf(context_, fullName), storeArguments(fullName, format));
    } catch (const uno::Exception& error) {
        throw OfficeError(QStringLiteral("cannot save %1: %2").arg(fullName, toQString(error.Message)));
    }
} catch (...) { officeFailed(); }

// A copy is written without the picture of its first page that the office
// draws for file browsers: in an office with windows drawing it takes ten
// times the rest of the save, and the copies made here are opened and saved
// again (which draws it) or are temporary. A copy that cannot be written
// leaves the document as modified as it was (the office marks it modified).
void LoDocumentCore::saveCopyAs(const QString& fullName, const QString& format) const
try {
    const uno::Reference<util::XModifiable> modifiable(model_, uno::UNO_QUERY);
    const bool unmodified = modifiable.is() && !modifiable->isModified();
    try {
        uno::Sequence<beans::PropertyValue> arguments = storeArguments(fullName, format);
        arguments.realloc(arguments.getLength() + 1);
        arguments[arguments.getLength() - 1] = property("NoThumbnail", uno::Any(true));
        quiet();
        uno::Reference<frame::XStorable>(model_, uno::UNO_QUERY_THROW)
            ->storeToURL(officeUrlOf(context_, fullName), arguments);
    } catch (const uno::Exception& error) {
        if (unmodified)
            modifiable->setModified(false);
        throw OfficeError(QStringLiteral("cannot save a copy to %1: %2").arg(fullName, toQString(error.Message)));
    }
} catch (...) { officeFailed(); }

QString LoDocumentCore::format() const
try {
    const auto arguments = model_->getArgs();
    for (const auto& argument : arguments)
        if (argument.Name == "FilterName") {
            rtl::OUString filter;
            argument.Value >>= filter;
            return toQString(filter);
        }
    return {};
} catch (...) { officeFailed(); }

namespace {

// The document's user-defined properties (File > Properties > Custom
// Properties), which every office format it writes keeps.
uno::Reference<beans::XPropertySet> userProperties(const uno::Reference<frame::XModel>& model)
{
    const uno::Reference<document::XDocumentPropertiesSupplier> supplier(model, uno::UNO_QUERY_THROW);
    return uno::Reference<beans::XPropertySet>(supplier->getDocumentProperties()->getUserDefinedProperties(),
                                               uno::UNO_QUERY_THROW);
}

} // namespace

QString LoDocumentCore::customProperty(const QString& name) const
try {
    const uno::Reference<beans::XPropertySet> properties = userProperties(model_);
    rtl::OUString value;
    if (properties->getPropertySetInfo()->hasPropertyByName(toOUString(name)))
        properties->getPropertyValue(toOUString(name)) >>= value;
    return toQString(value);
} catch (...) { officeFailed(); }

void LoDocumentCore::setCustomProperty(const QString& name, const QString& value)
try {
    const uno::Reference<beans::XPropertySet> properties = userProperties(model_);
    if (properties->getPropertySetInfo()->hasPropertyByName(toOUString(name)))
        properties->setPropertyValue(toOUString(name), uno::Any(toOUString(value)));
    else
        uno::Reference<beans::XPropertyContainer>(properties, uno::UNO_QUERY_THROW)
            ->addProperty(toOUString(name), beans::PropertyAttribute::REMOVABLE, uno::Any(toOUString(value)));
} catch (...) { officeFailed(); }

LoDocumentCore::~LoDocumentCore()
{
    if (controllerWatch_.is() && !controllerWatch_->gone) {
        try {
            watchedController_->removeEventListener(controllerWatch_.get());
        } catch (...) { // the office or the bridge went first
        }
    }
}

bool LoDocumentCore::closed() const
try {
    if (controllerWatch_.is() && !controllerWatch_->gone)
        return false;
    // A closed model has no controller, or throws on every call.
    try {
        const auto controller = model_->getCurrentController();
        if (!controller.is())
            return true;
        watchedController_.set(controller, uno::UNO_QUERY);
        controllerWatch_ = watchedController_.is() ? new ControllerWatch : nullptr;
        if (controllerWatch_.is())
            watchedController_->addEventListener(controllerWatch_.get());
        return false;
    } catch (const uno::Exception&) {
        return true;
    }
} catch (...) { officeFailed(); }

void LoDocumentCore::close()
try {
    // Nothing of its text is held over the bridge while it closes: the
    // office would release it from a thread of the bridge, racing the
    // close on its main thread.
    window_.forget();
    quiet();
    // Through its frame, and on the office's main thread: an Impress view
    // torn down on a bridge's worker thread races the office's own events.
    const auto closeFrame = [this] {
        uno::Reference<frame::XController> controller = model_->getCurrentController();
        if (uno::Reference<util::XCloseable> frame(controller.is() ? controller->getFrame() : nullptr, uno::UNO_QUERY); frame.is())
            frame->close(true);
        else if (uno::Reference<util::XCloseable> closeable(model_, uno::UNO_QUERY); closeable.is())
            closeable->close(true);
        else
            uno::Reference<lang::XComponent>(model_, uno::UNO_QUERY_THROW)->dispose();
    };
    if (bridged_)
        runOnMainThread(context_, closeFrame);
    else
        closeFrame();
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
