// The add-in's conversion items clicked inside a headless office: the office
// hands the command's document to the program glyphoffice of the program
// folder over a socket only the user reaches, and that program makes the
// converted copy.
#include "ConversionFixture.h"
#include "HeadlessOffice.h"
#include "HelperProcesses.h"
#include "LoApplication.h"
#include "LoCommandBarControl.h"
#include "NewDocument.h"
#include "OutsideOffice.h"
#include "SocketBridge.h"
#include "Uno.h"
#include "UserSocket.h"
#include "glyphoffice/ButtonTables.h"
#include "office/TextDocument.h"
#include "office/Workbook.h"

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace css;
using namespace office;
using namespace formulas;
using office::libreoffice::LoApplication;

namespace {

constexpr uid_t Nobody = 65534;

// The add-in's office for the whole binary.
class OutsideProgram : public testing::Test {
protected:
    static void SetUpTestSuite() { outside = new OutsideOffice(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT); }
    static void TearDownTestSuite() { delete outside; }

    // A new document of the host, hidden as a batch office keeps them.
    uno::Reference<frame::XModel> newDocument(HostKind host) { return ::newDocument(outside->office, host, host != HostKind::PowerPoint); }

    // Clicks Tools item 1 of the host through the dispatcher of the
    // document's frame, then waits for the program it starts to end; the
    // time from the click to that end.
    std::chrono::milliseconds convert(const uno::Reference<frame::XModel> &document, HostKind host)
    {
        const QString url = libreoffice::LoCommandBarControl::commandUrl(glyphoffice::onActionText(host), glyphoffice::ToolsBarName,
                                                                         glyphoffice::ToolItems[0].tag);
        uno::Reference<frame::XDispatchProvider> frame(document->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
        const auto start = std::chrono::steady_clock::now();
        frame::DispatchHelper::create(outside->office.context())->executeDispatch(frame, libreoffice::toOUString(url), "", 0, {});
        waitForHelpers(outside->office.pid());
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("click to converted copy: %lld ms\n", static_cast<long long>(took.count()));
        return took;
    }

    // The document saved as the file, closed if the office has it open.
    template <typename T>
    std::shared_ptr<T> reopen(LoApplication &host, const QString &fullName)
    {
        for (const auto &open : host.Documents())
            if (open->FullName() == fullName)
                open->Close();
        return std::dynamic_pointer_cast<T>(host.Open(fullName));
    }

    // The office's socket for programs of ours, once a command has made it.
    static std::filesystem::path officeSocket()
    {
        for (const auto &entry : std::filesystem::directory_iterator(outside->runtime.path().toStdString()))
            if (entry.path().filename().string().starts_with("glyphkeep-"))
                return entry.path() / "office";
        return {};
    }

    QString file(const QString &name) const { return documents.path() + u'/' + name; }

    QTemporaryDir documents;
    static OutsideOffice *outside;
};

OutsideOffice *OutsideProgram::outside = nullptr;

TEST_F(OutsideProgram, WriterItemMakesTheConvertedCopy)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(HostKind::Word);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(u"甲 "_s + tree + u" 乙"_s);
    document->SaveAs(file(u"report.docx"_s), WordOpenXmlFormat);

    convert(model, HostKind::Word);
    const auto copy = reopen<TextDocument>(writer, file(u"report☆.docx"_s));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Content()->Text(), u"甲 林 乙"_s);
    EXPECT_EQ(copy->ProtectionType(), AllowOnlyComments);
    EXPECT_EQ(reopen<TextDocument>(writer, file(u"report.docx"_s))->Content()->Text(), u"甲 林 乙"_s)
        << "the resolution written back into the source";
}

TEST_F(OutsideProgram, CalcItemMakesTheConvertedCopy)
{
    LoApplication calc(outside->office.context(), HostKind::Excel);
    calc.SetVisible(false);
    const auto model = newDocument(HostKind::Excel);
    const auto book = std::dynamic_pointer_cast<Workbook>(calc.documentOf(model));
    book->ActiveSheet()->Range(u"B2"_s)->SetValue(u"乙 "_s + tree);
    book->SaveAs(file(u"book.xlsx"_s), u"Calc MS Excel 2007 XML"_s);

    convert(model, HostKind::Excel);
    const auto copy = reopen<Workbook>(calc, file(u"book☆.xlsx"_s));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ActiveSheet()->Range(u"B2"_s)->Value(), u"乙 林"_s);
    EXPECT_TRUE(copy->ActiveSheet()->ProtectionMode());
}

TEST_F(OutsideProgram, OnlyTheUserReachesTheOfficesSocket)
{
    convert(newDocument(HostKind::Word), HostKind::Word); // an untitled document: nothing to copy
    const std::filesystem::path socket = officeSocket();
    ASSERT_FALSE(socket.empty()) << "the first command makes the socket";
    struct stat folder {};
    ASSERT_EQ(stat(socket.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, geteuid());

    // The user reaches the office; a frame is offered once, under its own name.
    try {
        const auto bridge = libreoffice::bridgeToSocket(socket, std::chrono::milliseconds(1000));
        ASSERT_TRUE(bridge.is());
        EXPECT_TRUE(uno::Reference<uno::XComponentContext>(bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY).is());
        EXPECT_THROW(bridge->getInstance("frame_00000000000000000000000000000000"), uno::RuntimeException);
        libreoffice::closeBridge(bridge);
    } catch (const uno::Exception &error) {
        FAIL() << "over the socket: " << libreoffice::toQString(error.Message).toStdString();
    }

    // Another user does not (only root can become one here).
    if (geteuid() == 0) {
        const pid_t child = fork();
        if (child == 0) {
            const bool becameNobody = setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0;
            _exit(!becameNobody ? 2 : libreoffice::UserSocket::connect(socket) >= 0 ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another user connected; 2: could not become another user";
    }
}

} // namespace
