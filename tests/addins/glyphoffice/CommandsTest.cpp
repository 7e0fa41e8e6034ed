/*
 * Tests the add-in's command bar in in-memory hosts. Each test shows a document in a
 * MemoryApplication or a PageHost, connects CmdBarInit with the standard procedures, and executes
 * an operator button or a tools item by index. It then checks the document text, the caret, the
 * clipboard, the host's messages or the recorded program starts. The MainProgram records each
 * start in `started` instead of running it, and reads appPath at each request, so a test can set
 * the path after connecting.
 */
#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/CmdBarInit.h"
#include "glyphoffice/MainProgram.h"
#include "glyphoffice/ProceduresWithDrivers.h"
#include "PageHost.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/memory/WorkbookBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace office;
using namespace office::memory;
using glyphoffice::MainProgram;

namespace {

struct Started {
    QString program;
    QStringList arguments;
};

// The add-in with its standard procedures, connected to one host, with a
// recorded program start and an application-path value of the test's choice.
class Commands : public testing::Test {
protected:
    // Call this after the host shows its document; each call replaces the add-in with a new one.
    void connect(MemoryApplication& host)
    {
        addin = std::make_unique<glyphoffice::CmdBarInit>(glyphoffice::proceduresWithDrivers(mainProgram));
        addin->AddinInstance_OnConnection(host);
    }

    std::shared_ptr<CommandBarControl> symbolButton(int k) { return addin->BarEvents().OperatorBtn(k); }
    std::shared_ptr<CommandBarControl> toolItem(int k) { return addin->BarEvents().ToolBtn(k); }

    std::optional<QString> appPath;
    std::vector<Started> started;
    // Each start request is recorded and reported as successful, so the tests can check the
    // program and arguments that the add-in passed.
    MainProgram mainProgram{[this] { return appPath; },
                            [this](const QString& program, const QStringList& arguments) {
                                started.push_back({program, arguments});
                                return true;
                            }};
    std::unique_ptr<glyphoffice::CmdBarInit> addin;
};

// Replacing "abc" (2..5) with one character leaves the caret collapsed at 2+1=3, so the second
// symbol is inserted there rather than replacing text.
TEST_F(Commands, WordSymbolReplacesTheSelectionAndLeavesTheCaretAfterIt)
{
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder().text(QStringLiteral("x abc y")).build());
    connect(word);
    document->Content()->Range(2, 5)->Select();
    symbolButton(4)->Execute();
    EXPECT_EQ(document->Content()->Text(), QString::fromUtf16(u"x \uF6AE y"));
    auto caret = document->ActiveWindow().selection().Range();
    EXPECT_EQ(caret->Start(), 3);
    EXPECT_EQ(caret->End(), 3);
    symbolButton(9)->Execute();
    EXPECT_EQ(document->Content()->Text(), QString::fromUtf16(u"x \uF6AE\uF6AB y"));
}

// The active cell B2 is replaced while B3 keeps its text, and the symbol stays on the clipboard
// afterwards.
TEST_F(Commands, ExcelSymbolGoesThroughTheClipboardIntoTheActiveCellOnly)
{
    MemoryApplication excel(ExcelHostName);
    auto workbook = excel.show(WorkbookBuilder()
                                   .cell(QStringLiteral("B2"), QStringLiteral("old"))
                                   .cell(QStringLiteral("B3"), QStringLiteral("keep"))
                                   .activeCell(QStringLiteral("B2"))
                                   .build());
    connect(excel);
    symbolButton(4)->Execute();
    EXPECT_EQ(workbook->ActiveSheet()->Range(QStringLiteral("B2"))->Value(), QString(QChar(0xF6AE)));
    EXPECT_EQ(workbook->ActiveSheet()->Range(QStringLiteral("B3"))->Value(), QStringLiteral("keep"));
    EXPECT_EQ(excel.Clipboard().Text(), QString(QChar(0xF6AE)));
}

// While a whole shape is selected, the text is left alone; a collapsed range at 1 takes the symbol
// between a and b, and the caret then moves to 2.
TEST_F(Commands, PowerPointSymbolNeedsATextSelection)
{
    MemoryApplication powerPoint(PowerPointHostName);
    auto text = StoryBuilder(QStringLiteral("ab")).build();
    auto presentation = powerPoint.show(PresentationBuilder().slide({MemoryShape::textBox(text)}).build());
    connect(powerPoint);
    presentation->Slides()[0]->Shapes()[0]->Select();
    symbolButton(1)->Execute();
    EXPECT_EQ(text->Text(), QStringLiteral("ab")) << "a shape selection gets nothing";
    text->Range(1, 1)->Select();
    symbolButton(1)->Execute();
    EXPECT_EQ(text->Text(), QString::fromUtf16(u"a\uF6A4b"));
    EXPECT_EQ(presentation->ActiveWindow().selection().Range()->Start(), 2);
}

// Tools item 3 replaces the image on the active page with the text the expected bytes show, and
// raises no message.
TEST_F(Commands, FrontPagesThirdToolsItemRunsOnTheActivePage)
{
    auto page = office::page::HtmlPage::fromBytes("<p>a<img src=p.bmp alt=\"\xe2\x97\x8f=\xe6\x9c\xa8\">b</p>");
    PageHost frontPage(page);
    connect(frontPage);
    toolItem(3)->Execute();
    EXPECT_EQ(page->bytes(), "<p>a\xe6\x9c\xa8" "b</p>");
    EXPECT_TRUE(frontPage.messages().empty());
}

// On a protected workbook, tools item 1 refuses with exactly one message.
TEST_F(Commands, ExcelsFirstToolsItemRunsItsConversion)
{
    MemoryApplication excel(ExcelHostName);
    excel.show(WorkbookBuilder().protect().build());
    connect(excel);
    toolItem(1)->Execute();
    ASSERT_EQ(excel.messages().size(), 1u);
    EXPECT_EQ(excel.messages()[0].text, QStringLiteral("請回到原始文件或解除文件保護後，再轉換構字式"));
}

// Item 3 turns the picture into the character after ＝ in its alternative text; once the document
// is protected, items 1 and 2 each raise one message titled with its command.
TEST_F(Commands, WordsToolsItemsRunItsConversions)
{
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder()
                                  .text(StoryBuilder(QStringLiteral("a")).picture(QStringLiteral("p.bmp"),
                                                                                  QStringLiteral("●＝木")))
                                  .build());
    connect(word);
    toolItem(3)->Execute();
    EXPECT_EQ(document->Content()->Text(), QStringLiteral("a木"));
    document->Protect(AllowOnlyComments);
    toolItem(1)->Execute();
    toolItem(2)->Execute();
    ASSERT_EQ(word.messages().size(), 2u);
    EXPECT_EQ(word.messages()[0].title, QStringLiteral("構字式轉成字形"));
    EXPECT_EQ(word.messages()[1].title, QStringLiteral("構字式轉成圖片"));
}

struct AbsentCommand {
    const char* host;
    int toolItem;
};

// Each parameter pairs a host name with a tools item that has no command in that host; executing
// it must raise no message.
class CommandAbsentInHost : public Commands, public testing::WithParamInterface<AbsentCommand> {};

TEST_P(CommandAbsentInHost, DoesNothing)
{
    MemoryApplication host(QString::fromUtf8(GetParam().host));
    host.show(TextDocumentBuilder().build());
    connect(host);
    toolItem(GetParam().toolItem)->Execute();
    EXPECT_TRUE(host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, CommandAbsentInHost,
                         testing::Values(AbsentCommand{"Microsoft FrontPage", 1}, AbsentCommand{"Microsoft Excel", 2},
                                         AbsentCommand{"Microsoft Excel", 3}, AbsentCommand{"Microsoft PowerPoint", 2},
                                         AbsentCommand{"Microsoft PowerPoint", 3}, AbsentCommand{"Writer", 1}));

// Only known host names get symbols; "LibreOffice Writer" leaves the text unchanged.
TEST_F(Commands, AHostOfAnotherNameGetsNoSymbol)
{
    MemoryApplication other(QStringLiteral("LibreOffice Writer"));
    auto document = other.show(TextDocumentBuilder().text(QStringLiteral("ab")).build());
    connect(other);
    symbolButton(1)->Execute();
    EXPECT_EQ(document->Content()->Text(), QStringLiteral("ab"));
}

// appPath is set after connecting, which works because it is read at execution time.
TEST_F(Commands, StartRunsTheApplicationPathWithNoArguments)
{
    MemoryApplication word(WordHostName);
    connect(word);
    appPath = QStringLiteral("/opt/glyph keep/glyphkeep");
    toolItem(4)->Execute();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, *appPath) << "the path as one argument, blanks and all";
    EXPECT_TRUE(started[0].arguments.isEmpty());
}

// Our own program beside the main program shows it: in the desktop's viewer
// or, where the desktop has none, in a window of its own (the office runs no
// window of ours).
TEST_F(Commands, HelpOpensTheHelpFileOfTheProgramFolder)
{
    // An empty help file is enough. The folder comes from appPath, so the program started is
    // glyphoffice in that folder, with "help" and the help file's path as arguments.
    QTemporaryDir folder;
    QFile help(folder.path() + QStringLiteral("/glyphkeep.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    MemoryApplication excel(ExcelHostName);
    connect(excel);
    appPath = folder.path() + QStringLiteral("/glyphkeep-2.1");
    toolItem(5)->Execute();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, folder.path() + QStringLiteral("/glyphoffice"));
    EXPECT_EQ(started[0].arguments, (QStringList{QStringLiteral("help"), help.fileName()}))
        << "the folder is the text before the last /";
}

// A missing path, an empty path and a path without a slash all start nothing and raise no message.
TEST_F(Commands, WithoutTheApplicationPathNothingStarts)
{
    MemoryApplication word(WordHostName);
    connect(word);
    toolItem(4)->Execute();
    toolItem(5)->Execute();
    appPath = QString();
    toolItem(4)->Execute();
    appPath = QStringLiteral("glyphkeep");
    toolItem(5)->Execute();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(word.messages().empty());
}

// Only / separates folders, so a backslash stays part of the name; a path with no slash has no
// folder.
TEST(MainProgramFolder, IsTheTextBeforeTheLastSlash)
{
    EXPECT_EQ(MainProgram::folderOf(QStringLiteral("/usr/lib/glyphkeep/glyphkeep")), QStringLiteral("/usr/lib/glyphkeep"));
    EXPECT_EQ(MainProgram::folderOf(QStringLiteral("/a\\b/c")), QStringLiteral("/a\\b"));
    EXPECT_EQ(MainProgram::folderOf(QStringLiteral("glyphkeep")), std::nullopt);
}

} // namespace
