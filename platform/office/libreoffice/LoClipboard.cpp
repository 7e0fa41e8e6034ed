/*
 * Puts plain text on the office's system clipboard and reads it back. Writing wraps the text in a
 * small transferable that offers a single UTF-16 string flavor. Reading asks the current clipboard
 * contents for their flavors and takes the first one whose data type is a UNO string. Each call
 * creates the SystemClipboard service anew from the stored context.
 */
#include "LoClipboard.h"

#include "OfficeCalls.h"
#include "Uno.h"

#include <com/sun/star/datatransfer/UnsupportedFlavorException.hpp>
#include <com/sun/star/datatransfer/XTransferable.hpp>
#include <com/sun/star/datatransfer/clipboard/SystemClipboard.hpp>
#include <cppuhelper/implbase1.hxx>

namespace office::libreoffice {

using namespace css;

namespace {

const rtl::OUString TextFlavor = "text/plain;charset=utf-16";

class TextTransferable : public cppu::WeakImplHelper1<datatransfer::XTransferable> {
public:
    explicit TextTransferable(rtl::OUString text) : text_(std::move(text)) {}

    uno::Any SAL_CALL getTransferData(const datatransfer::DataFlavor& flavor) override
    {
        // Any text/plain variant is accepted, whatever charset it names, and is answered with the
        // one string held.
        if (!isDataFlavorSupported(flavor))
            throw datatransfer::UnsupportedFlavorException();
        return uno::Any(text_);
    }
    uno::Sequence<datatransfer::DataFlavor> SAL_CALL getTransferDataFlavors() override
    {
        uno::Sequence<datatransfer::DataFlavor> flavors(1);
        flavors[0].MimeType = TextFlavor;
        flavors[0].HumanPresentableName = "Unicode text";
        flavors[0].DataType = cppu::UnoType<rtl::OUString>::get();
        return flavors;
    }
    sal_Bool SAL_CALL isDataFlavorSupported(const datatransfer::DataFlavor& flavor) override
    {
        return flavor.MimeType.startsWithIgnoreAsciiCase("text/plain");
    }

private:
    rtl::OUString text_;
};

} // namespace

LoClipboard::LoClipboard(uno::Reference<uno::XComponentContext> context) : context_(std::move(context)) {}

void LoClipboard::Clear()
try {
    // Clearing puts an empty text on the clipboard rather than removing its contents.
    SetText({});
} catch (...) { officeFailed(); }

void LoClipboard::SetText(const QString& text)
try {
    // No owner is passed, so this object gets no notice when something else takes the clipboard
    // over.
    datatransfer::clipboard::SystemClipboard::create(context_)->setContents(new TextTransferable(toOUString(text)), {});
} catch (...) { officeFailed(); }

QString LoClipboard::Text() const
try {
    auto contents = datatransfer::clipboard::SystemClipboard::create(context_)->getContents();
    if (!contents.is())
        return {};
    const auto flavors = contents->getTransferDataFlavors();
    // The flavor is chosen by data type rather than MIME type, so any string flavor will do.
    // Contents with only other flavors give an empty text.
    for (const auto& flavor : flavors)
        if (flavor.DataType == cppu::UnoType<rtl::OUString>::get()) {
            rtl::OUString text;
            contents->getTransferData(flavor) >>= text;
            return toQString(text);
        }
    return {};
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
