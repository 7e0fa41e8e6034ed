/*
 * Wraps one spreadsheet cell for the host-neutral Cell interface. Its text is read and written
 * through the cell's XText. The address is worked out on first use and then kept. Edits that must
 * keep character formatting go through a LoFlatStory over the same text, and selection is handed
 * to the selector the owner passed in.
 */
#include "LoCell.h"

#include "LoFlatStory.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/CellAddress.h"
#include "office/TextRange.h"

#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/text/XText.hpp>

namespace office::libreoffice {

using namespace css;


LoCell::LoCell(uno::Reference<table::XCell> cell, LoStory::Selector select, QString address)
    : cell_(std::move(cell)), select_(std::move(select)), address_(std::move(address))
{
}

QString LoCell::Address() const
try {
    // Computed once and cached. The UNO address counts from 0, so row 1, column 0 becomes
    // cellAddress(2, 1).
    if (address_.isEmpty()) {
        const auto address = uno::Reference<sheet::XCellAddressable>(cell_, uno::UNO_QUERY_THROW)->getCellAddress();
        address_ = cellAddress(address.Row + 1, address.Column + 1);
    }
    return address_;
} catch (...) { officeFailed(); }

QString LoCell::Value() const
try {
    return toQString(uno::Reference<text::XText>(cell_, uno::UNO_QUERY_THROW)->getString());
} catch (...) { officeFailed(); }

void LoCell::SetValue(const QString& text)
try {
    uno::Reference<text::XText>(cell_, uno::UNO_QUERY_THROW)->setString(toOUString(text));
} catch (...) { officeFailed(); }

std::shared_ptr<Story> LoCell::Characters()
try {
    return std::make_shared<LoFlatStory>(uno::Reference<text::XText>(cell_, uno::UNO_QUERY_THROW), StoryType::Other, select_,
                                         LoStory::FontName::Western);
} catch (...) { officeFailed(); }

void LoCell::Replace(const QString& what, const QString& replacement)
try {
    // An empty pattern matches at every position, and with an empty replacement the search below
    // would never move forward.
    if (what.isEmpty())
        return;
    // Through ranges, so that the characters around keep their fonts.
    auto text = Characters();
    // The search resumes after the inserted replacement, so that text is not matched again. For
    // example, replacing "a" by "aa" in "ab" finds 0, writes "aab", then searches from 2 and
    // stops.
    for (int at = text->Text().indexOf(what); at >= 0; at = text->Text().indexOf(what, at + int(replacement.size())))
        text->Range(at, at + int(what.size()))->SetText(replacement);
} catch (...) { officeFailed(); }

void LoCell::Activate()
try {
    // A cell built without a selector ignores the call.
    if (select_)
        select_(uno::Reference<uno::XInterface>(cell_, uno::UNO_QUERY));
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
