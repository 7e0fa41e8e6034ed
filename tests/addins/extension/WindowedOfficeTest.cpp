// The extensions in an office with real windows, as a user has it: Writer on
// an X server of the test's own, the add-ins' items and buttons read from the
// running office's UI configuration, a symbol button clicked with the mouse.
#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "Uno.h"
#include "Within.h"
#include "office/CommandBar.h"
#include "office/CommandBars.h"
#include "office/OfficeError.h"
#include "office/TextDocument.h"
#include "office/TextRange.h"

#include "AddinBars.h"
#include "CustomControls.h"
#include "NewDocument.h"

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleComponent.hpp>
#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XExtendedToolkit.hpp>
#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/ui/XUIElement.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

// Last: the X headers define words such as None and Status as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;

using namespace css;
using namespace office;
using office::libreoffice::HeadlessOffice;
using office::libreoffice::LoApplication;

namespace {

constexpr auto Patience = std::chrono::seconds(30);

pid_t spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An X server of the test's own on a free display, which the processes the
// test starts afterwards open their windows on.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        close(ends[1]);
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~VirtualDisplay()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

bool waitUntil(const std::function<bool()> &condition)
{
    return within(Patience, condition);
}

uno::Reference<frame::XLayoutManager> layoutOf(const uno::Reference<frame::XModel>& document)
{
    uno::Reference<beans::XPropertySet> frame(document->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
    uno::Reference<frame::XLayoutManager> layout;
    frame->getPropertyValue("LayoutManager") >>= layout;
    return layout;
}

// The add-ins' toolbars the window shows: their resources are named custom_gk....
std::vector<rtl::OUString> shownAddinBars(const uno::Reference<frame::XLayoutManager>& layout)
{
    std::vector<rtl::OUString> shown;
    for (const auto& element : layout->getElements()) {
        const rtl::OUString resource = element->getResourceURL();
        if (resource.indexOf("private:resource/toolbar/custom_gk") == 0 && layout->isElementVisible(resource))
            shown.push_back(resource);
    }
    return shown;
}

// The push buttons of a toolbar shown in the window, in their order.
std::vector<uno::Reference<accessibility::XAccessibleComponent>> buttonsOf(const uno::Reference<frame::XLayoutManager>& layout,
                                                                           const rtl::OUString& resource)
{
    uno::Reference<accessibility::XAccessible> bar(layout->getElement(resource)->getRealInterface(), uno::UNO_QUERY_THROW);
    auto context = bar->getAccessibleContext();
    std::vector<uno::Reference<accessibility::XAccessibleComponent>> buttons;
    const auto count = context->getAccessibleChildCount();
    for (std::remove_const_t<decltype(count)> i = 0; i < count; ++i) {
        auto child = context->getAccessibleChild(i)->getAccessibleContext();
        if (child->getAccessibleRole() == accessibility::AccessibleRole::PUSH_BUTTON)
            buttons.emplace_back(child, uno::UNO_QUERY_THROW);
    }
    return buttons;
}

// A click of the mouse's first button in the middle of the component.
void clickWithTheMouse(const uno::Reference<accessibility::XAccessibleComponent>& component)
{
    const auto place = component->getLocationOnScreen();
    const auto size = component->getSize();
    ASSERT_EQ(waitFor(spawn({"xdotool", "mousemove", "--sync", std::to_string(place.X + size.Width / 2),
                             std::to_string(place.Y + size.Height / 2), "click", "1"})),
              0);
}

// The name of the mouse pointer the X server shows ("xterm", "watch", ...;
// the frames of an animated pointer after its first have none).
std::string shownPointer()
{
    std::string name;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return name;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        name = image->name ? image->name : "";
        XFree(image);
    }
    XCloseDisplay(display);
    return name;
}

// The push button of that name in the office's visible dialog (a top window
// beside the documents' windows); null while there is none.
uno::Reference<accessibility::XAccessibleComponent> dialogButton(const uno::Reference<uno::XComponentContext>& context,
                                                                const rtl::OUString& name)
{
    uno::Reference<awt::XExtendedToolkit> toolkit(awt::Toolkit::create(context), uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0, count = toolkit->getTopWindowCount(); i < count; ++i) {
        uno::Reference<accessibility::XAccessible> window(toolkit->getTopWindow(i), uno::UNO_QUERY);
        std::vector<uno::Reference<accessibility::XAccessibleContext>> open;
        if (window.is())
            open.push_back(window->getAccessibleContext());
        while (!open.empty()) {
            const auto item = open.back();
            open.pop_back();
            if (item->getAccessibleRole() == accessibility::AccessibleRole::PUSH_BUTTON && item->getAccessibleName() == name)
                return {item, uno::UNO_QUERY};
            for (sal_Int64 c = 0, children = item->getAccessibleChildCount(); c < children; ++c)
                open.push_back(item->getAccessibleChild(c)->getAccessibleContext());
        }
    }
    return {};
}

void moveTheMouseTo(int x, int y)
{
    ASSERT_EQ(waitFor(spawn({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)})), 0);
}

class WindowedWriter : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        display = new VirtualDisplay;
        office = new HeadlessOffice({GLYPHOFFICE_OXT, TRIGRAMBAR_OXT}, HeadlessOffice::Windows::OnDisplay);
    }
    static void TearDownTestSuite()
    {
        delete office;
        delete display;
    }

    static VirtualDisplay* display;
    static HeadlessOffice* office;
};

VirtualDisplay* WindowedWriter::display = nullptr;
HeadlessOffice* WindowedWriter::office = nullptr;

TEST_F(WindowedWriter, ToolbarsStartHiddenAndASymbolButtonClickedTypesAtTheCaret)
{
    auto model = newDocument(*office, HostKind::Word, false);
    ASSERT_TRUE(waitForAddins(*office, HostKind::Word)) << "the add-ins connect to Writer";
    LoApplication writer(office->context(), HostKind::Word);

    EXPECT_EQ(customControls(*writer.CommandBars().Item(QStringLiteral("Tools"))).size(), 5u);
    auto symbols = writer.CommandBars().Item(SymbolBar);
    const auto symbolButtons = customControls(*symbols);
    ASSERT_EQ(symbolButtons.size(), 9u);
    EXPECT_EQ(writer.CommandBars().Item(TrigramBar)->ControlCount(), 8);

    const auto layout = layoutOf(model);
    EXPECT_TRUE(shownAddinBars(layout).empty()) << "both toolbars start hidden in the first window";

    symbols->SetVisible(true);
    ASSERT_TRUE(waitUntil([&] { return shownAddinBars(layout).size() == 1; })) << "shown as the user asks";
    auto buttons = buttonsOf(layout, shownAddinBars(layout).front());
    ASSERT_EQ(buttons.size(), 9u);

    auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(QStringLiteral("ab"));
    document->Content()->Range(1, 1)->Select();
    clickWithTheMouse(buttons[2]);
    const QString expected = u'a' + symbolButtons[2]->Caption() + u'b';
    EXPECT_TRUE(waitUntil([&] { return document->Content()->Text() == expected; }))
        << document->Content()->Text().toStdString();
    symbols->SetVisible(false);
    EXPECT_TRUE(waitUntil([&] { return shownAddinBars(layout).empty(); })) << "hidden again";
}

// Closing a changed document brings up the office's "Save changes?"
// question: the host tells that a window of the office's own is shown, over
// which the candidate dialog must not stay, and no longer once it is answered.
TEST_F(WindowedWriter, TheOfficesSaveQuestionIsSeenAsItsOwnDialog)
{
    auto model = newDocument(*office, HostKind::Word, false);
    LoApplication writer(office->context(), HostKind::Word);
    auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(QStringLiteral("changed"));
    EXPECT_FALSE(writer.OwnDialogShown()) << "the document's own window";

    const auto frame = model->getCurrentController()->getFrame();
    std::thread closing([&] {
        frame::DispatchHelper::create(office->context())
            ->executeDispatch(uno::Reference<frame::XDispatchProvider>(frame, uno::UNO_QUERY_THROW), ".uno:CloseDoc", "",
                              0, {});
    });
    EXPECT_TRUE(waitUntil([&] { return writer.OwnDialogShown(); })) << "the save question";
    uno::Reference<accessibility::XAccessibleComponent> cancel;
    ASSERT_TRUE(waitUntil([&] { return (cancel = dialogButton(office->context(), "Cancel")).is(); }));
    clickWithTheMouse(cancel); // keeps the document
    EXPECT_TRUE(waitUntil([&] { return !writer.OwnDialogShown(); })) << "answered";
    closing.join();
    uno::Reference<util::XCloseable>(model, uno::UNO_QUERY_THROW)->close(true);
}

// While a run works its documents show the wait pointer, also over the text
// where the edit window sets a pointer of its own at every move.
TEST_F(WindowedWriter, TheWaitPointerCoversTheDocumentWhileARunWorks)
{
    auto model = newDocument(*office, HostKind::Word, false);
    LoApplication writer(office->context(), HostKind::Word);
    uno::Reference<accessibility::XAccessible> window(model->getCurrentController()->getFrame()->getComponentWindow(),
                                                      uno::UNO_QUERY_THROW);
    uno::Reference<accessibility::XAccessibleComponent> area(window->getAccessibleContext(), uno::UNO_QUERY_THROW);
    const int x = area->getLocationOnScreen().X + area->getSize().Width / 2;
    const int y = area->getLocationOnScreen().Y + area->getSize().Height / 2;
    moveTheMouseTo(x, y);
    ASSERT_TRUE(waitUntil([] { return shownPointer() == "xterm"; })) << "the text's own pointer";

    writer.SetWaitCursor(true);
    EXPECT_TRUE(waitUntil([] { return shownPointer() != "xterm"; })) << "the wait pointer";
    for (const int step : {3, 0, 5}) {
        moveTheMouseTo(x + step, y + step);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_NE(shownPointer(), "xterm") << "the wait pointer stays while the mouse moves over the text";
    }

    writer.SetWaitCursor(false);
    moveTheMouseTo(x + 3, y + 3);
    EXPECT_TRUE(waitUntil([] { return shownPointer() == "xterm"; })) << "the text's own pointer again";
}

// In Calc and Impress, the documents of a run (a source and its copy side by
// side, the copy active) show the wait pointer, also over the document's own
// area (cells, or beside the slide), where the edit window sets a pointer of
// its own at every move.
class WindowedHosts : public WindowedWriter, public testing::WithParamInterface<HostKind> {};

// A place in a document's own area (its cells, or beside its slide) on the
// screen, away from shapes whose borders have pointers of their own: near
// the corner of the accessible document under the window's component.
std::pair<int, int> placeIn(const uno::Reference<frame::XModel>& model)
{
    uno::Reference<accessibility::XAccessible> window(model->getCurrentController()->getFrame()->getComponentWindow(),
                                                      uno::UNO_QUERY_THROW);
    std::vector<uno::Reference<accessibility::XAccessibleContext>> open{window->getAccessibleContext()};
    uno::Reference<accessibility::XAccessibleComponent> area(open.front(), uno::UNO_QUERY_THROW);
    for (size_t next = 0; next < open.size() && next < 200; ++next) {
        const auto role = open[next]->getAccessibleRole();
        if (role == accessibility::AccessibleRole::DOCUMENT_TEXT || role == accessibility::AccessibleRole::DOCUMENT_SPREADSHEET
            || role == accessibility::AccessibleRole::DOCUMENT_PRESENTATION || role == accessibility::AccessibleRole::DOCUMENT) {
            area.set(open[next], uno::UNO_QUERY_THROW);
            break;
        }
        for (sal_Int64 c = 0, children = std::min<sal_Int64>(open[next]->getAccessibleChildCount(), 50); c < children; ++c)
            open.push_back(open[next]->getAccessibleChild(c)->getAccessibleContext());
    }
    // The middle of Impress's area is on its slide, whose placeholders' borders
    // show the move pointer as soon as the slide is zoomed to the window
    // (some time after the window is sized).
    constexpr int Inside = 12;
    return {area->getLocationOnScreen().X + Inside, area->getLocationOnScreen().Y + Inside};
}

TEST_P(WindowedHosts, TheWaitPointerCoversTheDocumentsWhileARunWorks)
{
    std::vector<uno::Reference<frame::XModel>> models;
    for (const int left : {0, 640}) {
        models.push_back(newDocument(*office, GetParam(), false));
        models.back()->getCurrentController()->getFrame()->getContainerWindow()->setPosSize(left, 0, 620, 900,
                                                                                              awt::PosSize::POSSIZE);
    }
    LoApplication host(office->context(), GetParam());
    std::vector<std::string> own;
    for (const auto& model : models) {
        const auto [x, y] = placeIn(model);
        moveTheMouseTo(x, y);
        std::string pointer;
        ASSERT_TRUE(waitUntil([&] { return !(pointer = shownPointer()).empty() && pointer != "watch"; }))
            << "the area's own pointer";
        own.push_back(pointer);
    }

    host.SetWaitCursor(true);
    for (size_t i = 0; i < models.size(); ++i) {
        const auto [x, y] = placeIn(models[i]);
        moveTheMouseTo(x, y);
        EXPECT_TRUE(waitUntil([&] { return shownPointer() != own[i]; })) << "the wait pointer over document " << i;
        for (const int step : {3, 0, 5}) {
            moveTheMouseTo(x + step, y + step);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_NE(shownPointer(), own[i]) << "the wait pointer stays while the mouse moves over document " << i;
        }
    }

    host.SetWaitCursor(false);
    for (size_t i = 0; i < models.size(); ++i) {
        const auto [x, y] = placeIn(models[i]);
        moveTheMouseTo(x + 3, y + 3);
        moveTheMouseTo(x, y);
        EXPECT_TRUE(waitUntil([&] { return shownPointer() == own[i]; })) << "the area's own pointer again, not " << shownPointer();
    }
    for (const auto& model : models)
        uno::Reference<util::XCloseable>(model, uno::UNO_QUERY_THROW)->close(true);
}

INSTANTIATE_TEST_SUITE_P(Hosts, WindowedHosts, testing::Values(HostKind::Excel, HostKind::PowerPoint),
                         [](const auto& info) { return std::string(info.param == HostKind::Excel ? "Calc" : "Impress"); });

} // namespace
