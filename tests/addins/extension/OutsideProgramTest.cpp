// The add-in's conversion items clicked inside a headless office: the office
// hands the command's document to the program glyphoffice of the program
// folder over a socket only the user reaches, and that program makes the
// converted copy. The office starts the first program when it first asks
// about the items, and keeps the programs it started for the next clicks,
// one run at a time each, until it ends.
#include "ConversionFixture.h"
#include "HeadlessOffice.h"
#include "HelperProcesses.h"
#include "LoApplication.h"
#include "LoCommandBarControl.h"
#include "LoDocumentCore.h"
#include "NewDocument.h"
#include "SlideShapes.h"
#include "OutsideOffice.h"
#include "SocketBridge.h"
#include "Uno.h"
#include "UserSocket.h"
#include "WatchedDispatch.h"
#include "Within.h"
#include "WriterComments.h"
#include "RunToolItem.h"
#include "glyphoffice/ButtonTables.h"
#include "office/Presentation.h"
#include "office/Shape.h"
#include "office/OfficeError.h"
#include "office/TextDocument.h"
#include "office/Workbook.h"

#include <com/sun/star/document/XUndoAction.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/implbase1.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace css;
using namespace office;
using namespace formulas;
using office::libreoffice::LoApplication;

namespace {

constexpr uid_t Nobody = 65534;

// The dispatcher's URL of a Tools item (1 to 3), the same in every host.
QString itemUrl(int item = 1)
{
    return libreoffice::LoCommandBarControl::commandUrl(QString::fromLatin1(glyphoffice::CommandScheme), glyphoffice::ToolsBarName,
                                                        glyphoffice::ToolItems[size_t(item) - 1].tag);
}

uno::Reference<frame::XFrame> frameOf(const uno::Reference<frame::XModel> &document)
{
    return document->getCurrentController()->getFrame();
}

uno::Reference<frame::XModel> modelOf(const std::shared_ptr<Document> &document)
{
    return dynamic_cast<libreoffice::LoDocumentCore &>(*document).model();
}

std::vector<pid_t> sorted(std::vector<pid_t> processes)
{
    std::sort(processes.begin(), processes.end());
    return processes;
}

uno::Reference<document::XUndoManager> undoOf(const uno::Reference<frame::XModel> &document)
{
    return uno::Reference<document::XUndoManagerSupplier>(document, uno::UNO_QUERY_THROW)->getUndoManager();
}

bool modified(const std::shared_ptr<Document> &document)
{
    return uno::Reference<util::XModifiable>(modelOf(document), uno::UNO_QUERY_THROW)->isModified();
}

// The host's open document of the file; null when there is none.
std::shared_ptr<Document> openDocument(LoApplication &host, const QString &fullName)
{
    for (const auto &open : host.Documents())
        if (open->FullName() == fullName)
            return open;
    return nullptr;
}

// The add-in's office for the whole binary.
class OutsideProgram : public testing::Test {
protected:
    static void SetUpTestSuite() { outside = new OutsideOffice(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT); }
    static void TearDownTestSuite() { delete outside; }

    // A new document of the host, hidden as a batch office keeps them.
    uno::Reference<frame::XModel> newDocument(HostKind host) { return ::newDocument(outside->office, host, host != HostKind::PowerPoint); }

    // Clicks Tools item 1 of the host through the dispatcher of the
    // document's frame, which returns when the office says the command is
    // done: when the run of the program it handed the document to has ended.
    // The time from the click to that end.
    std::chrono::milliseconds convert(const uno::Reference<frame::XModel> &document, int item = 1)
    {
        uno::Reference<frame::XDispatchProvider> frame(frameOf(document), uno::UNO_QUERY_THROW);
        const auto start = std::chrono::steady_clock::now();
        frame::DispatchHelper::create(outside->office.context())->executeDispatch(frame, libreoffice::toOUString(itemUrl(item)), "", 0, {});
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

    convert(model);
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

    convert(model);
    const auto copy = reopen<Workbook>(calc, file(u"book☆.xlsx"_s));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ActiveSheet()->Range(u"B2"_s)->Value(), u"乙 林"_s);
    EXPECT_TRUE(copy->ActiveSheet()->ProtectionMode());
}

// A run's edits in the source are one undo step under the item's own title:
// one undo there gives every formula back.
TEST_F(OutsideProgram, OneUndoInTheSourceGivesItsFormulasBack)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(HostKind::Word);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    const QString formulas = u"甲 "_s + tree + u" 乙 "_s + tree;
    document->Content()->Content()->SetText(formulas);
    document->SaveAs(file(u"undo.docx"_s), WordOpenXmlFormat);

    convert(model);
    ASSERT_EQ(document->Content()->Text(), u"甲 林 乙 林"_s);
    const auto undo = undoOf(model);
    EXPECT_EQ(libreoffice::toQString(undo->getCurrentUndoActionTitle()), glyphoffice::toolItemCaption(HostKind::Word, 1));
    undo->undo();
    EXPECT_EQ(document->Content()->Text(), formulas);
}

// Formulas in comments are converted inside the office, each comment made
// anew: in the copy, saved as Word's file, and written back into the source
// (an OpenDocument file), every comment keeps its paragraphs, bold, author,
// initials and anchor; one undo in the source gives its comments back.
TEST_F(OutsideProgram, FormulasInCommentsAreConvertedAndOneUndoGivesThemBack)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(HostKind::Word);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(u"正文 "_s + tree);
    addComment(model, 0, 2, u"評 "_s + tree + u"\n粗體"_s, 6, 8, u"作者"_s, u"ZZ"_s);
    addComment(model, 3, 0, tree, 0, 0, u"別人"_s, u"BR"_s);
    document->SaveAs(file(u"comments.odt"_s), u"writer8"_s);
    const auto byAuthor = [](std::vector<SeenComment> comments) {
        std::ranges::sort(comments, {}, [](const SeenComment &comment) { return comment.author; });
        return comments;
    };
    const auto before = byAuthor(commentsSeen(model));
    ASSERT_EQ(before.size(), 2u);
    const QString body = document->Content()->Text();

    convert(model);
    auto converted = before;
    converted[0].text = u"評 林\n粗體"_s;
    converted[1].text = u"林"_s;
    EXPECT_EQ(byAuthor(commentsSeen(model)), converted) << "written back into the source";
    const auto copy = reopen<TextDocument>(writer, file(u"comments☆.docx"_s));
    ASSERT_TRUE(copy);
    EXPECT_EQ(byAuthor(commentsSeen(modelOf(copy))), converted);
    copy->Close();

    undoOf(model)->undo();
    EXPECT_EQ(byAuthor(commentsSeen(model)), before) << "one undo gives the comments back";
    EXPECT_EQ(document->Content()->Text(), body);
    const auto source = reopen<TextDocument>(writer, file(u"comments.odt"_s));
    ASSERT_TRUE(source);
    EXPECT_EQ(byAuthor(commentsSeen(modelOf(source))), converted) << "the source saved with its comments written back";
}

// A formula in a comment is read in its font, as in the body: one in the
// Kai font becomes its character of the Kai extension font, one in the
// comment's own font that of the Ming extension font.
TEST_F(OutsideProgram, AFormulaInACommentTakesTheExtensionFontInTheStyleOfItsFont)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(HostKind::Word);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(u"正文"_s);
    addComment(model, 0, 0, extension + u" "_s + extension, 0, 0, u"作者"_s, u"ZZ"_s, {0, 3, u"標楷體"_s});
    document->SaveAs(file(u"fonts.odt"_s), u"writer8"_s);

    convert(model);
    const auto copy = reopen<TextDocument>(writer, file(u"fonts☆.docx"_s));
    ASSERT_TRUE(copy);
    const auto comment = copy->Comments().at(0);
    const QString glyph(QChar(0xE000));
    ASSERT_EQ(comment->Text(), glyph + u" "_s + glyph);
    EXPECT_EQ(comment->Range(0, 1)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(comment->Range(2, 3)->FontName(), u"細明體外字集一"_s);
    copy->Close();
}

// Item 3 edits the user's own document: one undo gives its pictures back.
TEST_F(OutsideProgram, OneUndoGivesThePicturesItem3TurnedIntoFormulasBack)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(HostKind::Word);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(u"甲乙"_s);
    QFile picture(file(u"~cp1.bmp"_s));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray::fromHex("424d3a0000000000000036000000280000000100000001000000010018000000000004000000130b"
                                      "0000130b00000000000000000000ffffff00"));
    picture.close();
    for (const int place : {1, 3})
        document->AddPicture(*document->Content()->Range(place, place), picture.fileName())->SetAlternativeText(u"●＝"_s + tree);
    document->SaveAs(file(u"pictures.docx"_s), WordOpenXmlFormat);

    convert(model, 3);
    ASSERT_EQ(document->Content()->Text(), u"甲"_s + tree + u"乙"_s + tree);
    undoOf(model)->undo();
    EXPECT_EQ(document->InlineShapes().size(), 2u);
    EXPECT_FALSE(document->Content()->Text().contains(tree));
}

TEST_F(OutsideProgram, OneUndoInTheWorkbookGivesItsFormulasBack)
{
    LoApplication calc(outside->office.context(), HostKind::Excel);
    calc.SetVisible(false);
    const auto model = newDocument(HostKind::Excel);
    const auto book = std::dynamic_pointer_cast<Workbook>(calc.documentOf(model));
    const auto cell = [&](const QString &address) { return book->ActiveSheet()->Range(address); };
    cell(u"B2"_s)->SetValue(u"乙 "_s + tree);
    cell(u"C3"_s)->SetValue(tree);
    book->SaveAs(file(u"undo.xlsx"_s), u"Calc MS Excel 2007 XML"_s);

    convert(model);
    ASSERT_EQ(cell(u"B2"_s)->Value(), u"乙 林"_s);
    undoOf(model)->undo();
    EXPECT_EQ(cell(u"B2"_s)->Value(), u"乙 "_s + tree);
    EXPECT_EQ(cell(u"C3"_s)->Value(), tree);
}

// A run leaves each document it saved unmodified, so that neither asks to be
// saved when the office ends; a run that fails (here no copy can be made, a
// folder has its name) leaves the saved source unmodified too.
TEST_F(OutsideProgram, ARunLeavesTheDocumentsItSavedUnmodified)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    LoApplication calc(outside->office.context(), HostKind::Excel);
    writer.SetVisible(false);
    calc.SetVisible(false);
    ASSERT_TRUE(QDir(documents.path()).mkdir(u"fails☆.docx"_s));
    ASSERT_TRUE(QDir(documents.path()).mkdir(u"fails☆.xlsx"_s));
    for (const QString &name : {u"saved"_s, u"fails"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto text = newDocument(HostKind::Word);
        const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(text));
        document->Content()->Content()->SetText(u"甲 "_s + tree);
        document->SaveAs(file(name + u".docx"_s), WordOpenXmlFormat);
        const auto sheets = newDocument(HostKind::Excel);
        const auto book = std::dynamic_pointer_cast<Workbook>(calc.documentOf(sheets));
        book->ActiveSheet()->Range(u"B2"_s)->SetValue(u"乙 "_s + tree);
        book->SaveAs(file(name + u".xlsx"_s), u"Calc MS Excel 2007 XML"_s);

        convert(text);
        convert(sheets);
        EXPECT_FALSE(modified(writer.documentOf(text)));
        EXPECT_FALSE(modified(calc.documentOf(sheets)));
        if (name == u"saved"_s) {
            const auto textCopy = openDocument(writer, file(u"saved☆.docx"_s));
            const auto bookCopy = openDocument(calc, file(u"saved☆.xlsx"_s));
            ASSERT_TRUE(textCopy && bookCopy);
            EXPECT_FALSE(modified(textCopy));
            EXPECT_FALSE(modified(bookCopy));
        }
    }
}

TEST_F(OutsideProgram, TwoClicksInARowRunInOneKeptProgram)
{
    LoApplication writer(outside->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(HostKind::Word);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    std::vector<std::vector<pid_t>> programs;
    for (int click = 1; click <= 2; ++click) {
        document->Content()->Content()->SetText(u"甲 "_s + tree + u" 乙"_s);
        document->SaveAs(file(u"kept.docx"_s), WordOpenXmlFormat);
        convert(model);
        const auto copy = reopen<TextDocument>(writer, file(u"kept☆.docx"_s));
        ASSERT_TRUE(copy) << "click " << click;
        EXPECT_EQ(copy->Content()->Text(), u"甲 林 乙"_s) << "click " << click;
        copy->Close();
        programs.push_back(sorted(helpersOf(outside->office.pid())));
    }
    EXPECT_FALSE(programs[0].empty()) << "the program stays after its run";
    EXPECT_EQ(programs[1], programs[0]) << "the second click runs in the program of the first";
}

TEST_F(OutsideProgram, OnlyTheUserReachesTheOfficesSocket)
{
    convert(newDocument(HostKind::Word)); // an untitled document: nothing to copy
    const std::filesystem::path socket = officeSocket();
    ASSERT_FALSE(socket.empty()) << "the first command makes the socket";
    struct stat folder {};
    ASSERT_EQ(stat(socket.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, geteuid());

    // The user reaches the office; a frame is offered once, under its own name.
    // The office has been seen to drop a new bridge at its first call under
    // load: as the helper does, a dropped first bridge is followed by one more.
    const auto reachTheOffice = [&] {
        const auto bridge = libreoffice::bridgeToSocket(socket, std::chrono::milliseconds(1000));
        ASSERT_TRUE(bridge.is());
        EXPECT_TRUE(uno::Reference<uno::XComponentContext>(bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY).is());
        EXPECT_THROW(bridge->getInstance("frame_00000000000000000000000000000000"), uno::RuntimeException);
        libreoffice::closeBridge(bridge);
    };
    try {
        try {
            reachTheOffice();
        } catch (const lang::DisposedException &) {
            reachTheOffice();
        }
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

// A socket in front of the office's socket for programs of ours: it drops its
// first connection at once (as the office has been seen to drop a new one at
// its first call under load), and passes the bytes of the later ones through.
class DroppingFirstConnection {
public:
    explicit DroppingFirstConnection(std::filesystem::path office) : office_(std::move(office)), thread_([this] { serve(); }) {}
    ~DroppingFirstConnection()
    {
        socket_.stop();
        thread_.join();
        for (auto &relay : relays_)
            relay.join();
    }

    const std::filesystem::path &path() const { return socket_.path(); }
    int connections() const { return connections_; }

private:
    void serve()
    {
        for (int peer = socket_.accept(); peer >= 0; peer = socket_.accept()) {
            if (++connections_ == 1) {
                ::close(peer);
                continue;
            }
            const int office = libreoffice::UserSocket::connect(office_);
            relays_.emplace_back([peer, office] { relay(peer, office); });
        }
    }

    static bool sendAll(int to, const char *bytes, ssize_t count)
    {
        while (count > 0) {
            const ssize_t sent = ::send(to, bytes, size_t(count), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes += sent;
            count -= sent;
        }
        return true;
    }

    static void relay(int a, int b)
    {
        pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
        char buffer[65536];
        for (bool open = b >= 0; open;) {
            if (::poll(ends, 2, -1) < 0)
                continue;
            for (int side = 0; side < 2 && open; ++side)
                if (ends[side].revents != 0) {
                    const ssize_t got = ::read(ends[side].fd, buffer, sizeof buffer);
                    open = got > 0 && sendAll(ends[1 - side].fd, buffer, got);
                }
        }
        ::close(a);
        if (b >= 0)
            ::close(b);
    }

    std::filesystem::path office_;
    libreoffice::UserSocket socket_;
    std::atomic<int> connections_ = 0;
    std::vector<std::thread> relays_;
    std::thread thread_;
};

// A program's connection that the office drops at its first call is made
// once more, and the program works over the new one.
TEST_F(OutsideProgram, AConnectionDroppedAtItsFirstCallIsMadeAgain)
{
    convert(newDocument(HostKind::Word)); // the first command makes the socket
    const std::filesystem::path socket = officeSocket();
    ASSERT_FALSE(socket.empty());
    DroppingFirstConnection dropping(socket);
    try {
        glyphoffice::ToolItemRunner runner(QString::fromStdString(dropping.path().string()));
    } catch (const OfficeError &error) {
        FAIL() << error.message().toStdString();
    }
    EXPECT_EQ(dropping.connections(), 2);
}

// The office asks about the item (as it does when it builds the menu that
// holds it) without any click.
void queryItem(const uno::Reference<frame::XModel> &document)
{
    util::URL command;
    command.Complete = libreoffice::toOUString(itemUrl());
    uno::Reference<frame::XDispatchProvider>(frameOf(document), uno::UNO_QUERY_THROW)->queryDispatch(command, "", 0);
}

// The programs the office keeps, once there is one (or the patience is over).
std::vector<pid_t> helpersOnceThere(pid_t office)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<pid_t> programs = helpersOf(office);
    while (programs.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        programs = helpersOf(office);
    }
    return programs;
}

// Once the office asks about the add-in's items (it does by itself for a
// shown document), it starts the program that the first click will hand its
// document to, so that it is up before the click; also when it asks before
// it has connected the add-in to the module, as here, a little after the
// document opens. Killed before any click, the office leaves no program.
TEST(KeptPrograms, AQueryStartsOneProgramBeforeAnyClickThatEndsWithTheOffice)
{
    OutsideOffice outside(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT);
    const auto model = newDocument(outside.office, HostKind::Word, false);
    const pid_t office = outside.office.pid();

    for (int query = 1; query <= 3; ++query)
        queryItem(model);
    const std::vector<pid_t> programs = helpersOnceThere(office);
    ASSERT_EQ(programs.size(), 1u) << "one program for the queries, before any click";
    queryItem(model);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(helpersOf(office), programs) << "a later query starts no other";

    ::kill(office, SIGKILL);
    EXPECT_TRUE(processEnds(programs[0], std::chrono::seconds(30))) << "the program outlived the office";
}

// A program that ends at once (a broken install) is started at the office's
// first query only, not again at each of the many queries that follow.
TEST(KeptPrograms, AProgramThatEndsAtOnceIsNotStartedAgainByLaterQueries)
{
    QTemporaryDir scripts;
    const QString starts = scripts.filePath(u"starts"_s);
    const QString program = scripts.filePath(u"glyphoffice"_s);
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho started >> '" + starts.toLocal8Bit() + "'\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    OutsideOffice outside(program.toStdString(), GLYPHOFFICE_OXT);
    const auto model = newDocument(outside.office, HostKind::Word, false);

    for (int query = 1; query <= 5; ++query) {
        queryItem(model);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    QFile started(starts);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << "the first query starts the program";
    EXPECT_EQ(started.readAll().count('\n'), 1);
}

// A click that comes at once on a new shown document, while the program the
// office's queries started may still be starting, runs once in one program;
// the next click runs there too.
TEST(KeptPrograms, AClickWhileTheProgramStartsRunsInItOnce)
{
    OutsideOffice outside(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT);
    QTemporaryDir documents;
    LoApplication writer(outside.office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto model = newDocument(outside.office, HostKind::Word, false);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    const QString copyName = documents.path() + u"/early☆.docx"_s;
    const pid_t office = outside.office.pid();

    std::vector<pid_t> programs;
    for (int click = 1; click <= 2; ++click) {
        document->Content()->Content()->SetText(u"甲 "_s + tree + u" 乙"_s);
        document->SaveAs(documents.path() + u"/early.docx"_s, WordOpenXmlFormat);
        ASSERT_TRUE(WatchedDispatch::start(frameOf(model), itemUrl())->finishes(std::chrono::seconds(60)))
            << "click " << click;
        bool converted = false;
        for (const auto &open : writer.Documents())
            if (open->FullName() == copyName) {
                converted = std::dynamic_pointer_cast<TextDocument>(open)->Content()->Text() == u"甲 林 乙"_s;
                open->Close();
            }
        EXPECT_TRUE(converted) << "click " << click;
        const std::vector<pid_t> now = helpersOf(office);
        EXPECT_EQ(now.size(), 1u) << "click " << click;
        if (click == 1)
            programs = now;
        else
            EXPECT_EQ(now, programs) << "the second click runs in the program of the first";
    }
}

// While a run waits in its candidate dialog, a click on another document runs
// in a program started beside it, and a click on the waiting document calls
// its dialog to the front; every program ends with the office, also the one
// whose dialog still waits.
TEST(KeptPrograms, RunBesideAWaitingDialogAndEndWithTheOffice)
{
    OutsideOffice outside(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT, OutsideOffice::Display::Offscreen);
    QTemporaryDir documents;
    LoApplication writer(outside.office.context(), HostKind::Word);
    writer.SetVisible(false);
    const auto saved = [&](const QString &formula, const QString &name) {
        const auto model = newDocument(outside.office, HostKind::Word, true);
        const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
        document->Content()->Content()->SetText(u"甲 "_s + formula + u" 乙"_s);
        document->SaveAs(documents.path() + u'/' + name, WordOpenXmlFormat);
        return model;
    };
    const auto asking = saved(sequence, u"asks.docx"_s);
    const auto plain = saved(tree, u"plain.docx"_s);
    const pid_t office = outside.office.pid();

    // Both clicks at once: each run keeps to its own document and copy while
    // the other opens its copy.
    const auto waiting = WatchedDispatch::start(frameOf(asking), itemUrl());
    const auto beside = WatchedDispatch::start(frameOf(plain), itemUrl());
    ASSERT_TRUE(beside->finishes(std::chrono::seconds(60)));
    for (const auto &open : writer.Documents())
        if (open->FullName() == documents.path() + u"/plain☆.docx"_s)
            EXPECT_EQ(std::dynamic_pointer_cast<TextDocument>(open)->Content()->Text(), u"甲 林 乙"_s);
    EXPECT_FALSE(waiting->finished()) << "the first run waits in its dialog";
    const std::vector<pid_t> programs = helpersOf(office);
    EXPECT_EQ(programs.size(), 2u);

    const auto again = WatchedDispatch::start(frameOf(asking), itemUrl());
    EXPECT_TRUE(again->finishes(std::chrono::seconds(30))) << "the click calls the waiting run to the front and is done";
    EXPECT_FALSE(waiting->finished());
    EXPECT_EQ(sorted(helpersOf(office)), sorted(programs));

    ::kill(office, SIGKILL);
    for (const pid_t program : programs)
        EXPECT_TRUE(processEnds(program, std::chrono::seconds(30))) << "program " << program << " outlived the office";
}

// An edit of the user's as an undo step.
class UserStep : public cppu::WeakImplHelper1<document::XUndoAction> {
public:
    static inline const QString Title = u"user's edit"_s;
    rtl::OUString SAL_CALL getTitle() override { return libreoffice::toOUString(Title); }
    void SAL_CALL undo() override {}
    void SAL_CALL redo() override {}
};

// Runs that wait in their candidate dialog, where nobody answers it, in an
// office of their own.
class AskingRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        asking = new OutsideOffice(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT, OutsideOffice::Display::Offscreen);
    }
    static void TearDownTestSuite() { delete asking; }

    QString file(const QString &name) const { return documents.path() + u'/' + name; }

    // Clicks Tools item 1 of the host on the document and waits until the
    // run has opened its copy, then a little longer: a run that asks waits in
    // its dialog by then.
    static rtl::Reference<WatchedDispatch> clickUntilItAsks(LoApplication &host, const uno::Reference<frame::XModel> &document,
                                                            const QString &copyName)
    {
        auto click = WatchedDispatch::start(frameOf(document), itemUrl());
        EXPECT_TRUE(within(std::chrono::seconds(60), [&] { return openDocument(host, copyName) != nullptr; }));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_FALSE(click->finished()) << "the run waits in its dialog";
        return click;
    }

    QTemporaryDir documents;
    static OutsideOffice *asking;
};

OutsideOffice *AskingRun::asking = nullptr;

// While a run waits in its candidate dialog, the user's documents are not
// locked: another document repaints and records its edits' undo, as the
// source does (its edits join the run's undo step). Closing the copy then
// stops the run.
TEST_F(AskingRun, TheUsersDocumentsStayUnlockedWhileARunAsks)
{
    LoApplication impress(asking->office.context(), HostKind::PowerPoint);
    impress.SetVisible(false);
    const auto other = newDocument(asking->office, HostKind::PowerPoint, false);
    SlideShapes(asking->office.context(), other, 0).textBox(u"丙"_s);
    const auto source = newDocument(asking->office, HostKind::PowerPoint, false);
    SlideShapes(asking->office.context(), source, 0).textBox(u"甲 "_s + sequence);
    std::dynamic_pointer_cast<Presentation>(impress.documentOf(source))->SaveAs(file(u"talk.pptx"_s), u"Impress MS PowerPoint 2007 XML"_s);

    const auto click = clickUntilItAsks(impress, source, file(u"talk☆.ppt"_s));
    for (const auto &model : {other, source}) {
        EXPECT_FALSE(model->hasControllersLocked());
        EXPECT_FALSE(undoOf(model)->isLocked());
    }
    const auto otherUndo = undoOf(other);
    otherUndo->addUndoAction(new UserStep);
    EXPECT_EQ(libreoffice::toQString(otherUndo->getCurrentUndoActionTitle()), UserStep::Title)
        << "the other document records its edits";

    openDocument(impress, file(u"talk☆.ppt"_s))->Close();
    EXPECT_TRUE(click->finishes(std::chrono::seconds(30)));
}

// A program killed (or ended by SIGTERM) while its run asks leaves nothing
// taken: the unfinished copy is closed and deleted, the source is unlocked
// and its undo step closed (one undo gives back what the run wrote there),
// whoever waits for the command hears its end, and the next click runs.
TEST_F(AskingRun, AProgramThatEndsWhileItAsksGivesBackWhatItsRunTook)
{
    LoApplication writer(asking->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const pid_t office = asking->office.pid();
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal);
        const auto source = newDocument(asking->office, HostKind::Word, true);
        const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(source));
        const QString formulas = u"甲 "_s + tree + u" "_s + sequence;
        document->Content()->Content()->SetText(formulas);
        document->SaveAs(file(u"killed.docx"_s), WordOpenXmlFormat);

        const auto click = clickUntilItAsks(writer, source, file(u"killed☆.docx"_s));
        // On a busy machine the run may reach its question later than the copy.
        EXPECT_TRUE(within(std::chrono::seconds(30), [&] { return document->Content()->Text() == u"甲 林 "_s + sequence; }));
        const std::vector<pid_t> programs = helpersOf(office);
        ASSERT_FALSE(programs.empty());
        for (const pid_t program : programs)
            ::kill(program, signal);
        ASSERT_TRUE(click->finishes(std::chrono::seconds(30))) << "the command ends with its program";

        EXPECT_FALSE(openDocument(writer, file(u"killed☆.docx"_s))) << "the unfinished copy is closed";
        EXPECT_FALSE(QFile::exists(file(u"killed☆.docx"_s))) << "and deleted";
        EXPECT_FALSE(source->hasControllersLocked());
        const auto undo = undoOf(source);
        EXPECT_FALSE(undo->isLocked());
        ASSERT_EQ(document->Content()->Text(), u"甲 林 "_s + sequence) << "written back before the dialog";
        undo->undo();
        EXPECT_EQ(document->Content()->Text(), formulas) << "one undo gives the formula back";

        document->Content()->Content()->SetText(u"乙 "_s + tree);
        document->Save();
        EXPECT_TRUE(WatchedDispatch::start(frameOf(source), itemUrl())->finishes(std::chrono::seconds(60)));
        const auto copy = openDocument(writer, file(u"killed☆.docx"_s));
        ASSERT_TRUE(copy) << "the next click runs";
        EXPECT_EQ(std::dynamic_pointer_cast<TextDocument>(copy)->Content()->Text(), u"乙 林"_s);
        copy->Close();
        document->Close();
    }
}

// A program killed after the office wrote its copy's file and before it
// opened the copy leaves no such file behind: the next run takes the copy's
// own name. The program is stopped while the office writes the file (the
// program waits for that call), and killed once the office is done.
TEST_F(AskingRun, AProgramKilledBeforeItOpensItsCopyLeavesNoCopyFile)
{
    LoApplication writer(asking->office.context(), HostKind::Word);
    writer.SetVisible(false);
    const pid_t office = asking->office.pid();
    const auto source = newDocument(asking->office, HostKind::Word, true);
    const auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(source));
    document->Content()->Content()->SetText(u"甲 "_s + tree);
    document->SaveAs(file(u"unopened.docx"_s), WordOpenXmlFormat);
    const QByteArray copyName = u"unopened☆.docx"_s.toUtf8();
    const QByteArray copyLock = ".~lock." + copyName + '#';

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(documents.path()).constData(), IN_CREATE | IN_DELETE), 0);
    const auto click = WatchedDispatch::start(frameOf(source), itemUrl());
    std::vector<pid_t> stopped;
    bool killed = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!killed && std::chrono::steady_clock::now() < until) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        alignas(inotify_event) char events[4096];
        const ssize_t got = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < got && !killed;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
            if ((event->mask & IN_CREATE) && name == copyName && stopped.empty()) {
                stopped = helpersOf(office); // the office writes the copy
                for (const pid_t program : stopped)
                    ::kill(program, SIGSTOP);
            } else if ((event->mask & IN_DELETE) && name == copyLock && !stopped.empty()) {
                for (const pid_t program : stopped) // the office has written it
                    ::kill(program, SIGKILL);
                killed = true;
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    ASSERT_TRUE(killed) << "the copy was written";
    ASSERT_TRUE(click->finishes(std::chrono::seconds(30))) << "the command ends with its program";
    EXPECT_FALSE(openDocument(writer, file(u"unopened☆.docx"_s))) << "the copy was never opened";
    EXPECT_FALSE(QFile::exists(file(u"unopened☆.docx"_s))) << "the unfinished copy's file is deleted";

    document->Save();
    EXPECT_TRUE(WatchedDispatch::start(frameOf(source), itemUrl())->finishes(std::chrono::seconds(60)));
    const auto copy = openDocument(writer, file(u"unopened☆.docx"_s));
    ASSERT_TRUE(copy) << "the next run takes the copy's own name";
    EXPECT_FALSE(QFile::exists(file(u"unopened☆(docx).docx"_s)));
    copy->Close();
    document->Close();
}

} // namespace
