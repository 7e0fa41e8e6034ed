// The reference of the conversion item's benchmark: a bare UNO client that
// does the document work of a one-formula conversion and nothing else.
//
//   bare_writer_client PIPE SOURCE DATABASE
//
// It connects to the office on PIPE, takes the open Writer document of the
// file SOURCE, saves it as its ☆ copy in Word's Open XML format, opens the
// copy, finds the formulas (a component, a join symbol, a component) in the
// text read once, looks each up with one prepared SQLite statement in
// DATABASE, replaces it in the copy (glyph and font), writes a regular glyph
// back into the source, protects the copy for comments only and saves both.
// It fails when it replaced nothing, so that a reference that did no work is
// never taken for a fast one.
#include "BareUnoWork.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace css;
using bare::property;
using rtl::OUString;

namespace {

uno::Reference<frame::XModel> openDocument(const uno::Reference<frame::XDesktop2> &desktop, const OUString &url)
{
    const auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (model.is() && model->getURL() == url)
            return model;
    }
    throw uno::RuntimeException("the document is not open");
}

// Comments only, as Word's settings hold it.
void protectForComments(const uno::Reference<frame::XModel> &model)
{
    const uno::Reference<beans::XPropertySet> document(model, uno::UNO_QUERY_THROW);
    uno::Sequence<beans::PropertyValue> bag;
    document->getPropertyValue("InteropGrabBag") >>= bag;
    uno::Sequence<beans::PropertyValue> protection(2);
    protection[0] = property("edit", uno::Any(OUString("comments")));
    protection[1] = property("enforcement", uno::Any(OUString("1")));
    bag.realloc(bag.getLength() + 1);
    bag[bag.getLength() - 1] = property("DocumentProtection", uno::Any(protection));
    document->setPropertyValue("InteropGrabBag", uno::Any(bag));
}

OUString fileUrl(const std::string &path)
{
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rtl::OString(path.c_str())), url);
    return url;
}

int convert(const char *pipe, const std::string &source, const char *database)
{
    setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc", 0);
    const auto local = cppu::defaultBootstrap_InitialComponentContext();
    const uno::Reference<uno::XComponentContext> context(
        bridge::UnoUrlResolver::create(local)->resolve("uno:pipe,name=" + OUString::fromUtf8(rtl::OString(pipe))
                                                       + ";urp;StarOffice.ComponentContext"),
        uno::UNO_QUERY_THROW);
    const auto desktop = frame::Desktop::create(context);
    const auto sourceModel = openDocument(desktop, fileUrl(source));

    const std::string copy = source.substr(0, source.rfind('.')) + "☆.docx";
    uno::Sequence<beans::PropertyValue> store(2);
    store[0] = property("Overwrite", uno::Any(true));
    store[1] = property("FilterName", uno::Any(OUString("MS Word 2007 XML")));
    uno::Reference<frame::XStorable>(sourceModel, uno::UNO_QUERY_THROW)->storeToURL(fileUrl(copy), store);
    uno::Sequence<beans::PropertyValue> load(1);
    load[0] = property("Hidden", uno::Any(true));
    const uno::Reference<frame::XModel> copyModel(
        uno::Reference<frame::XComponentLoader>(desktop, uno::UNO_QUERY_THROW)->loadComponentFromURL(fileUrl(copy), "_blank", 0, load),
        uno::UNO_QUERY_THROW);

    bare::Lookup lookup(database);
    const auto copyText = uno::Reference<text::XTextDocument>(copyModel, uno::UNO_QUERY_THROW)->getText();
    const int replaced = bare::convertText(lookup, copyText->getString(), copyText,
                                           uno::Reference<text::XTextDocument>(sourceModel, uno::UNO_QUERY_THROW)->getText());
    protectForComments(copyModel);
    uno::Reference<frame::XStorable>(sourceModel, uno::UNO_QUERY_THROW)->store();
    uno::Reference<frame::XStorable>(copyModel, uno::UNO_QUERY_THROW)->store();
    return replaced;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: bare_writer_client PIPE SOURCE DATABASE\n", stderr);
        return 2;
    }
    try {
        if (convert(argv[1], argv[2], argv[3]) == 0) {
            std::fputs("bare_writer_client: no formula replaced\n", stderr);
            return 1;
        }
    } catch (const uno::Exception &error) {
        std::fprintf(stderr, "%s\n", error.Message.toUtf8().getStr());
        return 1;
    }
    return 0;
}
