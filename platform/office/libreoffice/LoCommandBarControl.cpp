/*
 * Exposes one item of a command bar as a control. A control remembers its bar place, a cached
 * index and its command URL. Every access re-reads the bar's items, finds the item again by that
 * URL and, after a change, writes the whole list back through LoCommandBars. Controls added by
 * this program carry URLs of the form scheme:bar/tag, with bar and tag percent-encoded, and keep
 * their OnAction text in the item's HelpURL; office commands report neither a tag nor an action.
 * The start of a group is a separator item just before the control.
 */
#include "LoCommandBarControl.h"

#include "LoCommandBar.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/ui/ItemStyle.hpp>
#include <com/sun/star/ui/ItemType.hpp>

#include <QUrl>

namespace office::libreoffice {

using namespace css;

namespace {

// Identifier of the office's own commands (anything but a custom control).
constexpr int BuiltInId = 2;
// The value Type reports for an item that carries an ItemDescriptorContainer.
constexpr int PopupType = 10;

QString stringOf(const uno::Any& value)
{
    rtl::OUString text;
    value >>= text;
    return toQString(text);
}

QString schemeOf(const QString& commandUrl)
{
    // The text before the first colon. A URL with no colon yields the whole string.
    return commandUrl.left(commandUrl.indexOf(u':'));
}

QString tagOf(const QString& commandUrl)
{
    const auto slash = commandUrl.lastIndexOf(u'/');
    // Bar and tag are encoded, so the last slash is the one commandUrl put in. For example,
    // "s:Bar/My%20Tag" gives "My Tag", and a URL with no slash gives an empty tag.
    return slash < 0 ? QString() : QUrl::fromPercentEncoding(commandUrl.mid(slash + 1).toUtf8());
}

} // namespace

LoCommandBarControl::LoCommandBarControl(LoCommandBars& bars, LoCommandBars::BarPlace place, int index, QString commandUrl)
    : bars_(&bars), place_(std::move(place)), index_(index), commandUrl_(std::move(commandUrl))
{
}

QString LoCommandBarControl::commandUrl(const QString& scheme, const QString& bar, const QString& tag)
try {
    // Encoding both parts keeps slashes and colons in names from confusing tagOf. For example,
    // scheme "s", bar "A/B" and tag "x" give "s:A%2FB/x".
    return scheme + u':' + QString::fromLatin1(QUrl::toPercentEncoding(bar)) + u'/' +
           QString::fromLatin1(QUrl::toPercentEncoding(tag));
} catch (...) { officeFailed(); }

bool LoCommandBarControl::isOwnCommand(const QString& commandUrl)
try {
    return commandUrl.startsWith(OwnCommandPrefix);
} catch (...) { officeFailed(); }

int LoCommandBarControl::locate(const LoCommandBars::Items& items) const
{
    const auto matches = [&](int index) {
        uno::Sequence<beans::PropertyValue> item;
        items.list->getByIndex(index) >>= item;
        for (const auto& property : item)
            if (property.Name == "CommandURL")
                return stringOf(property.Value) == commandUrl_;
        return false;
    };
    // The cached index is tried first. If items moved, a scan by command URL finds the item and
    // updates the cache, stopping at the first item with that URL.
    if (index_ >= 0 && index_ < items.list->getCount() && matches(index_))
        return index_;
    for (int i = 0; i < items.list->getCount(); ++i)
        if (matches(i))
            return index_ = i;
    // Reached when no item carries the URL any more, as after Delete.
    throw OfficeError(QStringLiteral("the control was deleted"));
}

LoCommandBarControl::Properties LoCommandBarControl::properties() const
{
    const auto items = bars_->items(place_);
    Properties item;
    items.list->getByIndex(locate(items)) >>= item;
    return item;
}

uno::Any LoCommandBarControl::property(const char* name) const
{
    for (const auto& property : properties())
        if (property.Name.equalsAscii(name))
            return property.Value;
    return {};
}

void LoCommandBarControl::setProperty(const char* name, const uno::Any& value)
{
    const auto items = bars_->items(place_);
    const int index = locate(items);
    Properties item;
    items.list->getByIndex(index) >>= item;
    // Every property of that name is overwritten. A missing one is appended, so later reads find
    // it.
    bool set = false;
    for (auto& property : item)
        if (property.Name.equalsAscii(name)) {
            property.Value = value;
            set = true;
        }
    if (!set) {
        item.realloc(item.getLength() + 1);
        item[item.getLength() - 1].Name = rtl::OUString::createFromAscii(name);
        item[item.getLength() - 1].Value = value;
    }
    items.list->replaceByIndex(index, uno::Any(item));
    bars_->write(place_, items);
}

int LoCommandBarControl::Id() const
{
    // Decided by the URL alone, not by the item's properties.
    return isOwnCommand(commandUrl_) ? CustomControlId : BuiltInId;
}

int LoCommandBarControl::Type() const
try {
    return property("ItemDescriptorContainer").hasValue() ? PopupType : ButtonControlType;
} catch (...) { officeFailed(); }

QString LoCommandBarControl::Tag() const
{
    return isOwnCommand(commandUrl_) ? tagOf(commandUrl_) : QString();
}

void LoCommandBarControl::setTagAndAction(const QString& tag, const QString& onAction)
{
    // The control stays with the scheme it was added under.
    const QString url = commandUrl(isOwnCommand(commandUrl_) ? schemeOf(commandUrl_) : bars_->commandScheme(),
                                   place_.name, tag);
    setProperty("CommandURL", uno::Any(toOUString(url)));
    commandUrl_ = url;
    setProperty("HelpURL", uno::Any(toOUString(onAction)));
}

void LoCommandBarControl::SetTag(const QString& tag)
try {
    // OnAction is read before the URL changes. It is empty for an office command, and setting a
    // tag turns such an item into one under this bar's command scheme.
    setTagAndAction(tag, OnAction());
} catch (...) { officeFailed(); }

QString LoCommandBarControl::Caption() const
try {
    return stringOf(property("Label"));
} catch (...) { officeFailed(); }

void LoCommandBarControl::SetCaption(const QString& caption)
try {
    setProperty("Label", uno::Any(toOUString(caption)));
} catch (...) { officeFailed(); }

QString LoCommandBarControl::OnAction() const
try {
    return isOwnCommand(commandUrl_) ? stringOf(property("HelpURL")) : QString();
} catch (...) { officeFailed(); }

void LoCommandBarControl::SetOnAction(const QString& onAction)
try {
    // Keeps the current tag. An office command gets an empty tag and becomes a command under this
    // bar's scheme.
    setTagAndAction(Tag(), onAction);
} catch (...) { officeFailed(); }

bool LoCommandBarControl::Visible() const
try {
    // An item without IsVisible counts as shown.
    bool visible = true;
    property("IsVisible") >>= visible;
    return visible;
} catch (...) { officeFailed(); }

void LoCommandBarControl::SetVisible(bool visible)
try {
    setProperty("IsVisible", uno::Any(visible));
} catch (...) { officeFailed(); }

bool LoCommandBarControl::BeginGroup() const
try {
    const auto items = bars_->items(place_);
    const int index = locate(items);
    // The first item has nothing before it that could start a group.
    if (index == 0)
        return false;
    Properties before;
    items.list->getByIndex(index - 1) >>= before;
    for (const auto& property : before)
        if (property.Name == "Type") {
            sal_Int16 type = 0;
            property.Value >>= type;
            // The same test as isSeparator in LoCommandBar: a preceding item of any type other
            // than DEFAULT starts the group.
            return type != ui::ItemType::DEFAULT;
        }
    return false;
} catch (...) { officeFailed(); }

void LoCommandBarControl::SetBeginGroup(bool beginGroup)
try {
    if (beginGroup == BeginGroup())
        return;
    const auto items = bars_->items(place_);
    const int index = locate(items);
    if (beginGroup) {
        Properties separator(1);
        separator[0].Name = "Type";
        separator[0].Value <<= sal_Int16(ui::ItemType::SEPARATOR_LINE);
        // Inserting at the control's index pushes the control one place on, so the cache follows
        // it. Removing the separator before the control moves it one place back.
        items.list->insertByIndex(index, uno::Any(separator));
        index_ = index + 1;
    } else {
        items.list->removeByIndex(index - 1);
        index_ = index - 1;
    }
    bars_->write(place_, items);
} catch (...) { officeFailed(); }

int LoCommandBarControl::Style() const
try {
    sal_Int16 style = 0;
    property("Style") >>= style;
    // Only text without an icon maps to the caption-only style. Every other combination reads as
    // 0.
    return (style & ui::ItemStyle::TEXT) && !(style & ui::ItemStyle::ICON) ? CaptionOnlyStyle : 0;
} catch (...) { officeFailed(); }

void LoCommandBarControl::SetStyle(int style)
try {
    // Any style other than caption-only is stored as icon only.
    setProperty("Style", uno::Any(sal_Int16(style == CaptionOnlyStyle ? ui::ItemStyle::TEXT : ui::ItemStyle::ICON)));
} catch (...) { officeFailed(); }

void LoCommandBarControl::Delete()
try {
    const bool grouped = BeginGroup();
    const auto items = bars_->items(place_);
    const int index = locate(items);
    items.list->removeByIndex(index);
    // The separator is removed after the control, because removing it first would shift the
    // control's index down by one.
    if (grouped)
        items.list->removeByIndex(index - 1);
    bars_->write(place_, items);
    index_ = -1;
    // The URL is replaced so that this object no longer names the removed item.
    commandUrl_ = QStringLiteral("deleted:");
} catch (...) { officeFailed(); }

std::unique_ptr<ClickBinding> LoCommandBarControl::BindClick(std::function<void()> handler)
try {
    // Clicks are keyed by the URL the control holds at the time of binding, and a later SetTag
    // changes that URL.
    return bars_->clicks()->bind(LoCommandBars::clickKey(commandUrl_), std::move(handler));
} catch (...) { officeFailed(); }

void LoCommandBarControl::Execute()
try {
    bars_->click(commandUrl_);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
