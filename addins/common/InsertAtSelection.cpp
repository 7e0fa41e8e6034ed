/*
 * Inserts text for the active host by looking up the host's description by application name and
 * acting on its symbolInput rule. The text is either typed into the active document window's
 * selection or set as the active cell's value by way of the clipboard. A missing document or
 * workbook throws OfficeError to the caller.
 */
#include "InsertAtSelection.h"

#include "office/Application.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/TextRange.h"
#include "office/Workbook.h"

namespace addins {

namespace {

office::Document& activeDocument(office::Application& application)
{
    auto document = application.ActiveDocument();
    if (!document)
        throw office::OfficeError(QStringLiteral("no document is open"));
    return *document;
}

void typeIntoSelection(office::Application& application, const QString& text)
{
    activeDocument(application).ActiveWindow().selection().TypeText(text);
}

void pasteIntoActiveCell(office::Application& application, const QString& text)
{
    auto workbook = application.Active<office::Workbook>();
    if (!workbook)
        throw office::OfficeError(QStringLiteral("no workbook is open"));
    // The clipboard is cleared and then filled, and the cell gets the text read back from the
    // clipboard rather than `text` itself.
    application.Clipboard().Clear();
    application.Clipboard().SetText(text);
    workbook->ActiveCell()->SetValue(application.Clipboard().Text());
}

} // namespace

void insertAtSelection(office::Application& application, const QString& text)
{
    const office::HostDescription* host = office::hostNamed(application.Name());
    // An application name with no host description changes nothing and throws nothing.
    if (!host)
        return;
    switch (host->symbolInput) {
    case office::SymbolInput::TypedAtSelection:
        typeIntoSelection(application, text);
        break;
    case office::SymbolInput::PastedIntoCell:
        pasteIntoActiveCell(application, text);
        break;
    }
}

} // namespace addins
