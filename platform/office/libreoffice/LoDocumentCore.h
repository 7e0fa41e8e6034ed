#pragma once

#include "LoWindow.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "office/DocumentMembers.h"

#include <QString>
#include <rtl/ref.hxx>

namespace office::libreoffice {

class ControllerWatch;

// The file-level part of an office document: its location, filter, changes,
// saving and closing, and its view.
class LoDocumentCore {
public:
    // `bridged`: this process talks to the office over a bridge.
    LoDocumentCore(css::uno::Reference<css::uno::XComponentContext> context, css::uno::Reference<css::frame::XModel> model,
                   int viewType, bool bridged);
    virtual ~LoDocumentCore();

    const css::uno::Reference<css::frame::XModel>& model() const { return model_; }

protected:
    QString name() const;
    QString path() const;
    QString fullName() const;
    bool saved() const;
    void save();
    void saveAs(const QString& fullName, const QString& format);
    void saveCopyAs(const QString& fullName, const QString& format) const;
    QString format() const;
    QString customProperty(const QString& name) const;
    void setCustomProperty(const QString& name, const QString& value);
    void close();
    bool closed() const;
    LoWindow& window() { return window_; }
    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }

private:
    // Asks the user for a file through the office's Save As dialog.
    void askForFile();
    // Over a bridge, waits until the office let go of every object this
    // process released, before a call that walks the document's texts.
    void quiet() const;
    static css::uno::Sequence<css::beans::PropertyValue> storeArguments(const QString& fullName, const QString& format);

    css::uno::Reference<css::uno::XComponentContext> context_;
    css::uno::Reference<css::frame::XModel> model_;
    LoWindow window_;
    bool bridged_;
    // The controller the document was last found open with, and what tells
    // when it goes: until then the document is open without asking the office.
    mutable css::uno::Reference<css::lang::XComponent> watchedController_;
    mutable rtl::Reference<ControllerWatch> controllerWatch_;
};

template <class Interface> using LoDocument = DocumentMembers<Interface, LoDocumentCore>;

} // namespace office::libreoffice
