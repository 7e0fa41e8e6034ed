/*
 * Presents one bar place of LoCommandBars as a command bar. The items are read afresh on each
 * call. Positions given by callers count from 1 and skip separators, and indexOf maps them to the
 * raw item indices that LoCommandBarControl objects carry. Adding a control appends an item and
 * writes the list back through bars_, and Delete removes the whole place.
 */
#include "LoCommandBar.h"

#include "LoCommandBarControl.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/ui/ItemType.hpp>

namespace office::libreoffice {

using namespace css;

namespace {

// An item with no Type property counts as a control. Any type other than DEFAULT counts as a
// separator.
bool isSeparator(const uno::Any& item)
{
    uno::Sequence<beans::PropertyValue> properties;
    item >>= properties;
    for (const auto& property : properties)
        if (property.Name == "Type") {
            sal_Int16 type = 0;
            property.Value >>= type;
            return type != ui::ItemType::DEFAULT;
        }
    return false;
}

// Gives an empty string when the item has no CommandURL.
QString commandOf(const uno::Any& item)
{
    uno::Sequence<beans::PropertyValue> properties;
    item >>= properties;
    for (const auto& property : properties)
        if (property.Name == "CommandURL") {
            rtl::OUString url;
            property.Value >>= url;
            return toQString(url);
        }
    return {};
}

} // namespace

LoCommandBar::LoCommandBar(LoCommandBars& bars, LoCommandBars::BarPlace place) : bars_(&bars), place_(std::move(place)) {}

int LoCommandBar::indexOf(const uno::Reference<container::XIndexContainer>& list, int position)
try {
    int controls = 0;
    for (int i = 0; i < list->getCount(); ++i)
        if (!isSeparator(list->getByIndex(i)) && ++controls == position)
            return i;
    return -1;
} catch (...) { officeFailed(); }

int LoCommandBar::controlCount(const uno::Reference<container::XIndexContainer>& list)
try {
    int controls = 0;
    for (int i = 0; i < list->getCount(); ++i)
        controls += !isSeparator(list->getByIndex(i));
    return controls;
} catch (...) { officeFailed(); }

int LoCommandBar::ControlCount() const
try {
    return controlCount(bars_->items(place_).list);
} catch (...) { officeFailed(); }

std::shared_ptr<CommandBarControl> LoCommandBar::Control(int position)
try {
    const auto items = bars_->items(place_);
    const int index = indexOf(items.list, position);
    if (index < 0)
        throw OfficeError(QStringLiteral("no control %1 on the bar %2").arg(position).arg(place_.name));
    return std::make_shared<LoCommandBarControl>(*bars_, place_, index, commandOf(items.list->getByIndex(index)));
} catch (...) { officeFailed(); }

// The type argument is ignored. Every added control is a button under the bar's command scheme,
// with an empty tag and an empty label.
std::shared_ptr<CommandBarControl> LoCommandBar::AddControl(int)
try {
    // Without a scheme, the new control's URL would have no protocol handler to receive it.
    if (bars_->commandScheme().isEmpty())
        throw OfficeError(QStringLiteral("no command scheme to add a control to the bar %1 under").arg(place_.name));
    const auto items = bars_->items(place_);
    const QString url = LoCommandBarControl::commandUrl(bars_->commandScheme(), place_.name, {});
    uno::Sequence<beans::PropertyValue> item(4);
    item[0].Name = "CommandURL";
    item[0].Value <<= toOUString(url);
    item[1].Name = "Label";
    item[1].Value <<= rtl::OUString();
    item[2].Name = "Type";
    item[2].Value <<= sal_Int16(ui::ItemType::DEFAULT);
    item[3].Name = "IsVisible";
    item[3].Value <<= true;
    // The new item goes last, so its index is the old count. The list is written back through
    // bars_ before the control is handed out.
    const int index = items.list->getCount();
    items.list->insertByIndex(index, uno::Any(item));
    bars_->write(place_, items);
    return std::make_shared<LoCommandBarControl>(*bars_, place_, index, url);
} catch (...) { officeFailed(); }

void LoCommandBar::Delete()
try {
    bars_->remove(place_);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
