/*
 * Reads and changes one office module's command bars through the module's UI configuration
 * manager, which the constructor fetches, on the office's main thread when bridged. places() lists
 * the bars afresh at each call: Tools first when the module has a menu bar, then each toolbar.
 * Count, Bar, Item, Add and FindControl all start from it, so positions and names follow the
 * configuration as it stands now. items() and write() read and put back a bar's item tree, and
 * visible() and setVisible() its window state. A change of items is stored at once, and the public
 * methods pass any exception to officeFailed().
 */
#include "LoCommandBars.h"

#include "LoCommandBar.h"
#include "LoCommandBarControl.h"
#include "MainThread.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/ModuleManager.hpp>
#include <com/sun/star/frame/XModuleManager2.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/ui/UIElementType.hpp>
#include <com/sun/star/ui/XModuleUIConfigurationManagerSupplier.hpp>
#include <com/sun/star/ui/XUIConfigurationPersistence.hpp>
#include <com/sun/star/ui/theModuleUIConfigurationManagerSupplier.hpp>
#include <com/sun/star/ui/theWindowStateConfiguration.hpp>

#include <QUrl>

namespace office::libreoffice {

using namespace css;

namespace {

const QString MenuBar = QStringLiteral("private:resource/menubar/menubar");
const QString ToolsBarName = QStringLiteral("Tools");

// The first property of that name, read as a string; empty when no property has the name or its
// value is not a string.
QString stringProperty(const uno::Sequence<beans::PropertyValue>& properties, const char* name)
{
    for (const auto& property : properties)
        if (property.Name.equalsAscii(name)) {
            rtl::OUString value;
            property.Value >>= value;
            return toQString(value);
        }
    return {};
}

// The module of a window, or nothing for a window without a document.
QString moduleOf(frame::XModuleManager2& modules, const uno::Reference<frame::XFrame>& window)
{
    // Any UNO exception from identify gives the empty string, so showInWindows passes such a
    // window over instead of failing.
    try {
        return toQString(modules.identify(window));
    } catch (const uno::Exception&) {
        return {};
    }
}

} // namespace

// A function try block: a failure while fetching the manager reaches officeFailed(). The language
// rethrows at the end of a constructor's handler, so no half-made object is left.
LoCommandBars::LoCommandBars(uno::Reference<uno::XComponentContext> context, const QString& moduleId, bool bridged,
                             QString commandScheme)
    try : context_(std::move(context)), moduleId_(moduleId), commandScheme_(std::move(commandScheme))
{
    // Made on the office's main thread: made from a thread of the bridge, a
    // module's manager (Calc's) and the main thread have waited for each
    // other for good.
    const auto make = [this] {
        manager_ = ui::theModuleUIConfigurationManagerSupplier::get(context_)->getUIConfigurationManager(toOUString(moduleId_));
    };
    if (bridged)
        runOnMainThread(context_, make);
    else
        make();
} catch (...) { officeFailed(); }

std::vector<LoCommandBars::BarPlace> LoCommandBars::places() const
try {
    return officeCalls("reading the command bars", [&] {
        std::vector<BarPlace> bars;
        // Tools is listed whenever the module has a menu bar; whether that menu bar holds a Tools
        // menu is left to items(), which Item checks.
        if (manager_->hasSettings(toOUString(MenuBar)))
            bars.push_back({MenuBar, ToolsBarName, true});
        const auto toolbars = manager_->getUIElementsInfo(ui::UIElementType::TOOLBAR);
        for (const auto& info : toolbars) {
            const QString resource = stringProperty(info, "ResourceURL");
            QString name = stringProperty(info, "UIName");
            // A toolbar without a UI name is named by the last segment of its resource:
            // private:resource/toolbar/mybar gives mybar.
            if (name.isEmpty())
                name = resource.section(u'/', -1);
            bars.push_back({resource, name, false});
        }
        return bars;
    });
} catch (...) { officeFailed(); }

int LoCommandBars::Count() const
try {
    // Counted afresh at each call, so a bar added or removed since the last call is seen.
    return int(places().size());
} catch (...) { officeFailed(); }

std::shared_ptr<CommandBar> LoCommandBars::Bar(int position)
try {
    const auto bars = places();
    // Positions are 1-based: of three bars, 1 to 3 are found, and 0 or 4 throw.
    if (position < 1 || position > int(bars.size()))
        throw OfficeError(QStringLiteral("no command bar %1").arg(position));
    return std::make_shared<LoCommandBar>(*this, bars[position - 1]);
} catch (...) { officeFailed(); }

std::shared_ptr<CommandBar> LoCommandBars::Item(const QString& name)
try {
    for (const auto& bar : places())
        if (bar.name == name) {
            // A Tools bar whose menu bar has no Tools menu counts as absent: break leaves the loop
            // for the throw, even if a later toolbar bears the same name.
            if (bar.toolsMenu && !items(bar).list.is())
                break;
            return std::make_shared<LoCommandBar>(*this, bar);
        }
    throw OfficeError(QStringLiteral("no command bar %1").arg(name));
} catch (...) { officeFailed(); }

std::shared_ptr<CommandBar> LoCommandBars::Add(const QString& name)
try {
    // Names are unique over all bars, Tools included, so Item can find the new bar by its name.
    for (const auto& bar : places())
        if (bar.name == name)
            throw OfficeError(QStringLiteral("a command bar %1 exists").arg(name));
    // The place is built from the resource that insertToolbar returns, not read back through
    // places().
    return std::make_shared<LoCommandBar>(*this, BarPlace{insertToolbar(name), name, false});
} catch (...) { officeFailed(); }

QString LoCommandBars::insertToolbar(const QString& name)
{
    return officeCalls("adding a command bar", [&] {
        // One empty settings container serves every try, so the new bar holds no items.
        auto settings = manager_->createSettings();
        uno::Reference<beans::XPropertySet>(settings, uno::UNO_QUERY_THROW)->setPropertyValue("UIName", uno::Any(toOUString(name)));
        // The hex of the name's UTF-8 bytes keeps any name usable in a resource URL: the name Ab
        // gives custom_gk4162.
        const QString base = QStringLiteral("private:resource/toolbar/custom_gk%1").arg(QString::fromLatin1(name.toUtf8().toHex()));
        // The office keeps what it knew of a toolbar removed in this session, and
        // an insert under its resource again is lost: such a resource is passed
        // over for the next free one.
        constexpr int Tries = 100;
        // Serial 1 takes the base, then _2, _3 and so on up to _100; a resource the manager
        // already has is skipped.
        for (int serial = 1; serial <= Tries; ++serial) {
            const QString resource = serial == 1 ? base : base + u'_' + QString::number(serial);
            const rtl::OUString url = toOUString(resource);
            if (manager_->hasSettings(url))
                continue;
            // A new bar starts hidden: its state is there before the bar, so
            // that the windows open now do not show it as it comes.
            writeState({resource, name, false}, false);
            manager_->insertSettings(url, uno::Reference<container::XIndexAccess>(settings, uno::UNO_QUERY_THROW));
            // An insert that leaves no settings behind is the lost case above, and the next serial
            // is tried. Only an insert that holds is stored and returned; after 100 tries the add
            // fails.
            if (manager_->hasSettings(url)) {
                uno::Reference<ui::XUIConfigurationPersistence>(manager_, uno::UNO_QUERY_THROW)->store();
                return resource;
            }
        }
        throw OfficeError(QStringLiteral("cannot add the command bar %1").arg(name));
    });
}

std::shared_ptr<CommandBarControl> LoCommandBars::FindControl(const QString& tag)
try {
    // Bars are searched in places() order and controls from position 1: the first control with the
    // tag is returned, and nullptr when none has it.
    for (const auto& place : places()) {
        LoCommandBar bar(*this, place);
        const int count = bar.ControlCount();
        for (int position = 1; position <= count; ++position)
            if (auto control = bar.Control(position); control->Tag() == tag)
                return control;
    }
    return nullptr;
} catch (...) { officeFailed(); }

QString LoCommandBars::clickKey(const QString& commandUrl)
try {
    // The key is everything after the first colon, percent-decoded: scheme:Tools/my%20tag gives
    // Tools/my tag. A URL without a colon gives an empty key.
    const auto colon = commandUrl.indexOf(u':');
    return colon < 0 ? QString() : QUrl::fromPercentEncoding(commandUrl.mid(colon + 1).toUtf8());
} catch (...) { officeFailed(); }

bool LoCommandBars::click(const QString& commandUrl)
try {
    // A handler is found only under the same key that clickKey makes from its control's URL.
    return clicks_->click(clickKey(commandUrl));
} catch (...) { officeFailed(); }

LoCommandBars::Items LoCommandBars::items(const BarPlace& bar) const
try {
    return officeCalls("reading a command bar", [&] {
        Items result;
        // getSettings with true gives a writable copy; edits to it reach the office only when
        // write() replaces the settings with root.
        result.root.set(manager_->getSettings(toOUString(bar.resource), true), uno::UNO_QUERY_THROW);
        // For a toolbar, the items are the root itself.
        if (!bar.toolsMenu) {
            result.list = result.root;
            return result;
        }
        // For Tools, the menu bar's entries are searched for the one with the command
        // .uno:ToolsMenu, and its ItemDescriptorContainer becomes the list. root stays the whole
        // menu bar, which is what write() puts back.
        for (sal_Int32 i = 0; i < result.root->getCount(); ++i) {
            uno::Sequence<beans::PropertyValue> menu;
            result.root->getByIndex(i) >>= menu;
            if (stringProperty(menu, "CommandURL") != QStringLiteral(".uno:ToolsMenu"))
                continue;
            for (const auto& property : menu)
                if (property.Name == "ItemDescriptorContainer")
                    result.list.set(property.Value, uno::UNO_QUERY);
        }
        return result;
    });
} catch (...) { officeFailed(); }

void LoCommandBars::write(const BarPlace& bar, const Items& items)
try {
    officeCalls("writing a command bar", [&] {
        // The whole root goes back, for Tools the whole menu bar, and it is stored before
        // returning.
        manager_->replaceSettings(toOUString(bar.resource), uno::Reference<container::XIndexAccess>(items.root, uno::UNO_QUERY_THROW));
        uno::Reference<ui::XUIConfigurationPersistence>(manager_, uno::UNO_QUERY_THROW)->store();
    });
} catch (...) { officeFailed(); }

bool LoCommandBars::visible(const BarPlace& bar) const
try {
    return officeCalls("reading a toolbar's state", [&] {
        // Tools has no window state and always counts as shown.
        if (bar.toolsMenu)
            return true;
        auto states = ui::theWindowStateConfiguration::get(context_);
        uno::Reference<container::XNameAccess> module(states->getByName(toOUString(moduleId_)), uno::UNO_QUERY_THROW);
        // A toolbar with no state in the module, or with a state that lacks Visible, counts as
        // hidden.
        if (!module->hasByName(toOUString(bar.resource)))
            return false;
        uno::Sequence<beans::PropertyValue> state;
        module->getByName(toOUString(bar.resource)) >>= state;
        for (const auto& property : state)
            if (property.Name == "Visible") {
                bool shown = false;
                property.Value >>= shown;
                return shown;
            }
        return false;
    });
} catch (...) { officeFailed(); }

void LoCommandBars::setVisible(const BarPlace& bar, bool visible)
try {
    officeCalls("showing or hiding a toolbar", [&] {
        if (bar.toolsMenu)
            return;
        // The state is written first, for windows opened later to follow, then the windows open
        // now are changed.
        writeState(bar, visible);
        showInWindows(bar, visible);
    });
} catch (...) { officeFailed(); }

void LoCommandBars::writeState(const BarPlace& bar, bool visible)
{
    auto states = ui::theWindowStateConfiguration::get(context_);
    uno::Reference<container::XNameContainer> module(states->getByName(toOUString(moduleId_)), uno::UNO_QUERY_THROW);
    // Only Visible and UIName are written, so replacing an existing state drops any other entries
    // it held.
    uno::Sequence<beans::PropertyValue> state(2);
    state[0].Name = "Visible";
    state[0].Value <<= visible;
    state[1].Name = "UIName";
    state[1].Value <<= toOUString(bar.name);
    if (module->hasByName(toOUString(bar.resource)))
        module->replaceByName(toOUString(bar.resource), uno::Any(state));
    else
        module->insertByName(toOUString(bar.resource), uno::Any(state));
}

void LoCommandBars::showInWindows(const BarPlace& bar, bool visible)
{
    const rtl::OUString resource = toOUString(bar.resource);
    auto modules = frame::ModuleManager::create(context_);
    auto frames = frame::Desktop::create(context_)->getFrames();
    for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
        uno::Reference<frame::XFrame> window(frames->getByIndex(i), uno::UNO_QUERY);
        // Only frames of this bar's module are changed; a frame of another module, or one without
        // a layout manager, is skipped.
        if (!window.is() || moduleOf(*modules, window) != moduleId_)
            continue;
        uno::Reference<frame::XLayoutManager> layout;
        uno::Reference<beans::XPropertySet>(window, uno::UNO_QUERY_THROW)->getPropertyValue("LayoutManager") >>= layout;
        if (!layout.is())
            continue;
        if (!visible) {
            layout->hideElement(resource);
            continue;
        }
        // A window that has not made the toolbar yet gets it made before it is shown; hiding needs
        // no such step.
        if (!layout->getElement(resource).is())
            layout->createElement(resource);
        layout->showElement(resource);
    }
}

void LoCommandBars::remove(const BarPlace& bar)
try {
    officeCalls("deleting a command bar", [&] {
        // Tools, and a resource the manager does not have, throw instead of being removed.
        if (bar.toolsMenu || !manager_->hasSettings(toOUString(bar.resource)))
            throw OfficeError(QStringLiteral("the bar %1 cannot be deleted").arg(bar.name));
        manager_->removeSettings(toOUString(bar.resource));
        uno::Reference<ui::XUIConfigurationPersistence>(manager_, uno::UNO_QUERY_THROW)->store();
        auto states = ui::theWindowStateConfiguration::get(context_);
        uno::Reference<container::XNameContainer> module(states->getByName(toOUString(moduleId_)), uno::UNO_QUERY_THROW);
        // The window state goes as well, when there is one, so none is left for a bar that is
        // gone.
        if (module->hasByName(toOUString(bar.resource)))
            module->removeByName(toOUString(bar.resource));
    });
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
