/*
 * Drives the converter window through its named widgets. Each test writes files under the
 * fixture's src folder, sets the source and output boxes, clicks the convert button, and then
 * reads the status label, the count label, the notes list, the output folder and the stored
 * settings file. Offices come from the fixture's startOffice: tests replace it with in-memory
 * hosts, or leave it empty so that no office can start, and DyingHost plays an office that fails
 * partway through a batch. Modal questions are answered through answerMessage, and StatusWatch
 * records the status lines and runs a test's action during a named file, which lets tests stop,
 * close or click in the middle of a batch.
 */
#include "WindowFixture.h"
#include "CopyingHost.h"

#include "CaseNames.h"
#include "CaughtWarnings.h"
#include "Codepage950.h"
#include "EngineError.h"
#include "FolderList.h"
#include "StatusWatch.h"

#include <QFileDialog>
#include <QGuiApplication>
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/TextDocument.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/TextDocumentBuilder.h"

#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The note on a file of a kind the batch does not convert, after its name.
const QString notConverted = u"不是可轉碼的檔案（純文字為txt a b c, Word為doc, PowerPoint為ppt），略過"_s;

// An office that dies while it opens the copy of the named file: from then
// on every call fails.
class DyingHost : public CopyingHost
{
public:
    DyingHost(const QString &hostName, QString dieOn)
        : CopyingHost(hostName)
        , m_dieOn(std::move(dieOn))
    {
    }

    // Dies on a path that ends with the named file, and stays dead: every later Open throws too,
    // whatever the file.
    std::shared_ptr<office::Document> Open(const QString &fullName) override
    {
        if (m_dead || fullName.endsWith(u'/' + m_dieOn)) {
            m_dead = true;
            throw office::OfficeError(u"the office died"_s);
        }
        return CopyingHost::Open(fullName);
    }
    // Also fails once dead, so the engine cannot even list what the dead office has open.
    std::vector<std::shared_ptr<office::Document>> Documents() override
    {
        if (m_dead)
            throw office::OfficeError(u"the office died"_s);
        return CopyingHost::Documents();
    }

private:
    QString m_dieOn;
    // Stays true for the life of this host; only a newly started host works again.
    bool m_dead = false;
};

TEST_F(GlyphConvWindowTest, ShowsItsControlsWithTheirTexts)
{
    openWindow();

    EXPECT_EQ(window->windowTitle(), u"GlyphConverter"_s);
    EXPECT_EQ(child<QPushButton>(u"cmdCvt"_s)->text(), u"轉換"_s);
    EXPECT_EQ(child<QPushButton>(u"cmdSrcDir"_s)->text(), u"目錄..."_s);
    EXPECT_EQ(text(u"lblSrcFileOrDir"_s), u"來源檔案或目錄　　："_s);
    EXPECT_EQ(text(u"lblOp4"_s), u" 4. 按下「轉換」按鈕開始轉碼，欲中斷轉碼，請按Pause/Break鍵。"_s);
    EXPECT_EQ(text(u"lblMessage"_s), u" "_s);
    EXPECT_EQ(text(u"lblCvtCount"_s), u""_s);
    EXPECT_TRUE(child<QLineEdit>(u"txtSrcFileOrDir"_s)->isReadOnly());
    // Units are checked by index because the settings file stores a number for them.
    auto *units = child<QComboBox>(u"cboRefFile"_s);
    ASSERT_EQ(units->count(), 2);
    EXPECT_EQ(units->itemText(0), u"Qenli計算中心"_s);
    EXPECT_EQ(units->itemText(1), u"QenliMorvath"_s);
}

TEST_F(GlyphConvWindowTest, WithoutAStoredUnitStartsOnTheSecondAndStoresTheChosenOne)
{
    openWindow();
    auto *units = child<QComboBox>(u"cboRefFile"_s);
    // Index 1 is shown when no unit is stored; choosing index 0 stores RefFile=1, so the stored
    // value is the index plus one.
    EXPECT_EQ(units->currentIndex(), 1);

    units->setCurrentIndex(0);
    emit units->activated(0);
    window->close();

    // The value is padded with 254 spaces before the CRLF, so a bare RefFile=1 line would not
    // match.
    EXPECT_TRUE(settings().contains("RefFile=1" + QByteArray(254, ' ') + "\r\n"));
}

TEST_F(GlyphConvWindowTest, RestoresItsChoicesAndStoresThemFromTheRememberedParts)
{
    const QString file = writeFile(u"src/a.txt"_s);
    writeFile(u"out/old.txt"_s);
    // The file is written in code page 950; RefFile=1 selects index 0, and DstPath names a file
    // rather than a folder.
    writeSettings(codepage950::fromUnicode(u"[Convert]\r\nRefFile=1\r\nSrcPath="_s + file
                                           + u"\r\nDstPath="_s + root() + u"/out/old.txt\r\n"_s));
    openWindow();

    EXPECT_EQ(child<QComboBox>(u"cboRefFile"_s)->currentIndex(), 0);
    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), file);
    // a stored output path that names a file gives that file's folder
    EXPECT_EQ(text(u"txtDstDir"_s), root() + u"/out"_s);

    // Typing over the box does not change what is stored: the remembered source is saved, not the
    // box's current text.
    child<QLineEdit>(u"txtSrcFileOrDir"_s)->setText(u"typed over"_s);
    window->close();
    const QString stored = codepage950::toUnicode(settings());
    // Stored paths are followed by space padding, hence the trailing space that pins down the
    // whole value.
    EXPECT_TRUE(stored.contains(u"SrcPath="_s + file + u' '));
    EXPECT_TRUE(stored.contains(u"DstPath="_s + root() + u"/out "_s));
}

TEST_F(GlyphConvWindowTest, WithoutAProgramFolderStartsEmptyAndStoresNothing)
{
    writeSettings("[Convert]\r\nRefFile=1\r\n");
    // The program-folder callback throws, and no office starter is given.
    window = std::make_unique<frmGlyphConv>([]() -> QString { throw dao::EngineError(5, u"Invalid procedure call or argument"_s); },
                                            nullptr);

    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), u""_s);
    EXPECT_EQ(text(u"txtDstDir"_s), u""_s);
    EXPECT_EQ(child<QComboBox>(u"cboRefFile"_s)->currentIndex(), 1);
    window->close();
    // The settings file is left byte for byte as it was, not rewritten with padded values.
    EXPECT_EQ(settings(), "[Convert]\r\nRefFile=1\r\n");
}

TEST_F(GlyphConvWindowTest, AFolderIsConvertedFileByFileInNameOrder)
{
    // Only c.txt holds a mapped code; the hidden file and the sub.txt folder must be neither
    // listed nor converted.
    writeFile(u"src/c.txt"_s, codepage950::fromUnicode(u"\uE000\r\n"_s));
    writeFile(u"src/b.xls"_s);
    // An extension of b in upper case is still converted, while xls is passed over with a note.
    writeFile(u"src/a.B"_s);
    writeFile(u"src/.hidden.txt"_s);
    ASSERT_TRUE(QDir(root()).mkpath(u"src/sub.txt"_s));
    openWindow();
    choose(root() + u"/src/"_s, root() + u"/out"_s);

    StatusWatch watch(*child<QLabel>(u"lblMessage"_s));
    click(u"cmdCvt"_s);

    // Only the per-file lines are kept, in the order the files were taken, which is by name.
    EXPECT_EQ(watch.seen.filter(u"轉碼中..."_s),
              (QStringList{u" 檔案 a.B 轉碼中..."_s, u" 檔案 b.xls 轉碼中..."_s, u" 檔案 c.txt 轉碼中..."_s}));
    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了2個檔案。"_s);
    EXPECT_EQ(text(u"lblCvtCount"_s), u"2"_s);
    EXPECT_EQ(listed(), QStringList{u"檔案 b.xls "_s + notConverted});
    // Only the converted copies remain, with no hidden lock or working folder once the batch ends.
    EXPECT_EQ(QDir(root() + u"/out"_s).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), (QStringList{u"a.B"_s, u"c.txt"_s}));
    QFile converted(root() + u"/out/c.txt"_s);
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    EXPECT_EQ(converted.readAll(), codepage950::fromUnicode(u"日月\r\n"_s));
}

TEST_F(GlyphConvWindowTest, WordDocumentsGoThroughTheOfficeStartedForTheBatch)
{
    auto word = std::make_shared<CopyingHost>(office::WordHostName);
    int starts = 0;
    // Counts how often the window asks for an office; the same host is returned each time.
    startOffice = [&](const QString &) -> std::shared_ptr<office::Application> {
        ++starts;
        return word;
    };
    writeFile(u"src/a.doc"_s);
    writeFile(u"src/b.xls"_s);
    writeFile(u"src/c.txt"_s);
    // The office reads the copy's content from this store, keyed by the output path, and never
    // from the source's bytes.
    word->files().store(root() + u"/out/a.doc"_s,
                        office::memory::TextDocumentBuilder().text(QString(QChar(0xE000))).build());
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);

    click(u"cmdCvt"_s);

    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了2個檔案。"_s);
    EXPECT_EQ(starts, 1);
    // The batch's end makes the office quit.
    EXPECT_TRUE(word->quit());
    const auto copy = std::dynamic_pointer_cast<office::TextDocument>(word->saved(root() + u"/out/a.doc"_s));
    EXPECT_EQ(copy->Content()->Text(), u"日月"_s);
}

TEST_F(GlyphConvWindowTest, ADocumentThatNoOfficeCanConvertIsNamedInTheListAndTheBatchGoesOn)
{
    // startOffice is left empty, so no office starts for x.ppt, while y.txt still converts.
    writeFile(u"src/x.ppt"_s);
    writeFile(u"src/y.txt"_s);
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);

    click(u"cmdCvt"_s);

    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了1個檔案。另有1個檔案無法轉碼，請見下方清單。"_s);
    EXPECT_EQ(text(u"lblCvtCount"_s), u"1"_s);
    EXPECT_EQ(listed(), QStringList{u"檔案 x.ppt 無法轉碼：無法啟動 LibreOffice"_s});
    EXPECT_EQ(QDir(root() + u"/out"_s).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{u"y.txt"_s});
    // The busy cursor is restored even though a file failed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A document the office cannot open, and one during which the office dies:
// each is named with what happened in the user's words (the office's own
// reason goes to stderr), no copy of either is left, the office is started
// again for the next document, and the choices are kept as after any batch.
TEST_F(GlyphConvWindowTest, AFailedDocumentOrADeadOfficeEndsOnlyThatFile)
{
    const QString dieOn = u"c.doc"_s;
    std::vector<std::shared_ptr<DyingHost>> started;
    // Each start makes a new DyingHost that dies on c.doc and holds content only for b.doc and
    // d.doc; a.doc has none, so it cannot be opened.
    startOffice = [&](const QString &) -> std::shared_ptr<office::Application> {
        started.push_back(std::make_shared<DyingHost>(office::WordHostName, dieOn));
        for (const QString name : {u"b.doc"_s, u"d.doc"_s})
            started.back()->files().store(root() + u"/out/"_s + name,
                                          office::memory::TextDocumentBuilder().text(QString(QChar(0xE000))).build());
        return started.back();
    };
    writeFile(u"src/a.doc"_s); // nothing the office can open
    writeFile(u"src/b.doc"_s);
    writeFile(u"src/c.doc"_s); // the office dies on it
    writeFile(u"src/d.doc"_s);
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);
    // Captures the office's own error lines, which go to stderr during the batch.
    CaughtWarnings stderrLines;

    click(u"cmdCvt"_s);

    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了2個檔案。另有2個檔案無法轉碼，請見下方清單。"_s);
    EXPECT_EQ(listed(), (QStringList{u"檔案 a.doc 無法轉碼：LibreOffice 無法讀取或存檔這份文件，文件可能已損壞"_s,
                                     u"檔案 c.doc 無法轉碼：LibreOffice 在處理這份文件時停止了，文件可能已損壞"_s}));
    const QStringList detail = CaughtWarnings::lines().filter(u": error "_s);
    ASSERT_EQ(detail.size(), 2) << detail.join(u'\n').toStdString();
    EXPECT_TRUE(detail[0].startsWith(root() + u"/src/a.doc: error 440: "_s) && detail[0].contains(u"cannot open"_s))
        << detail[0].toStdString();
    EXPECT_TRUE(detail[1].startsWith(root() + u"/src/c.doc: error 440: "_s) && detail[1].contains(u"the office died"_s))
        << detail[1].toStdString();
    // Three starts in all: the first serves a.doc and b.doc and dies on c.doc, the second dies on
    // c.doc's retry, and the third converts d.doc.
    EXPECT_EQ(started.size(), 3u)
        << "started again for c.doc's second try and after it died there too, not after a document it could not open";
    EXPECT_EQ(QDir(root() + u"/out"_s).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), (QStringList{u"b.doc"_s, u"d.doc"_s}));
    window->close();
    // RefFile=2 is stored for the unchanged default unit at index 1, even after failures.
    EXPECT_TRUE(settings().contains("RefFile=2"));
}

// Nothing a plain file is not: a link to a device and a pipe are named and
// passed over, as is a name that is not UTF-8; none is copied or counted.
TEST_F(GlyphConvWindowTest, FilesItCannotTakeAreNamedInTheListAndPassedOver)
{
    const QByteArray src = QFile::encodeName(root() + u"/src"_s);
    // A symbolic link to a device and, below, a named pipe: neither is a regular file.
    ASSERT_EQ(symlink("/dev/zero", (src + "/a.txt").constData()), 0);
    ASSERT_EQ(mkfifo((src + "/b.txt").constData(), 0600), 0);
    writeFile(u"src/c.txt"_s);
    // The é is a single Latin-1 byte that is not valid UTF-8, so the file is created through raw
    // open rather than a QString path.
    const int latin1 = ::open((src + "/d\xE9.txt").constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(latin1, 0);
    ::close(latin1);
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);

    click(u"cmdCvt"_s);

    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了1個檔案。"_s);
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], u"檔案 a.txt 不是一般檔案，略過"_s);
    EXPECT_EQ(lines[1], u"檔案 b.txt 不是一般檔案，略過"_s);
    EXPECT_TRUE(lines[2].startsWith(u"檔案 d"_s) && lines[2].endsWith(u".txt 的名稱不是UTF-8編碼，略過"_s)) << lines[2].toStdString();
    // System is included so that a pipe or device link copied into out would show up here.
    EXPECT_EQ(QDir(root() + u"/out"_s).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{u"c.txt"_s});
}

TEST_F(GlyphConvWindowTest, AStopDuringTheThirdFileEndsTheBatchAfterIt)
{
    for (const QString &name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s})
        writeFile(u"src/"_s + name, "line one\r\nline two\r\n");
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);
    ShownMessage question;

    // During c.txt the watch answers the coming question with Yes and presses Pause in the window,
    // which asks whether to stop.
    StatusWatch watch(*child<QLabel>(u"lblMessage"_s), u"c.txt"_s, [&] {
        answerMessage(question, QMessageBox::Yes);
        QTest::keyClick(child<QComboBox>(u"cboRefFile"_s), Qt::Key_Pause);
    });
    click(u"cmdCvt"_s);

    EXPECT_EQ(question.text, u"確定要停止轉碼？"_s);
    EXPECT_EQ(question.title, u"停止轉碼"_s);
    // Only a.txt and b.txt count; the interrupted c.txt and the untouched d.txt do not.
    EXPECT_EQ(text(u"lblMessage"_s), u" 使用者中斷，總共轉換了2個檔案。"_s);
    EXPECT_EQ(text(u"lblCvtCount"_s), u"2"_s);
    // the stopped file's copy is deleted, the files before it stay
    EXPECT_EQ(QDir(root() + u"/out"_s).entryList(QDir::Files), (QStringList{u"a.txt"_s, u"b.txt"_s}));
}

TEST_F(GlyphConvWindowTest, ASingleFileIsConvertedIntoTheOutputFolder)
{
    const QString file = writeFile(u"src/x.txt"_s);
    openWindow();
    // The output path has a trailing separator, which must not change where the copy goes.
    choose(file, root() + u"/out/"_s);

    click(u"cmdCvt"_s);

    EXPECT_EQ(text(u"lblCvtCount"_s), u"1"_s);
    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了1個檔案。"_s);
    EXPECT_TRUE(QFile::exists(root() + u"/out/x.txt"_s));
}

// A file of a kind the batch does not convert, in a folder or chosen on
// its own, gets its line and is neither copied nor counted.
class PassedOverKinds : public GlyphConvWindowTest, public testing::WithParamInterface<QString>
{
};

TEST_P(PassedOverKinds, AreNamedInTheListAndNotCopied)
{
    const QString name = GetParam();
    // Runs twice: once with the whole folder, where a.txt converts and the count is 1, and once
    // with the passed-over file alone, where the count is 0.
    for (const bool wholeFolder : {true, false}) {
        const QString file = writeFile(u"src/"_s + name);
        writeFile(u"src/a.txt"_s);
        openWindow();
        choose(wholeFolder ? root() + u"/src"_s : file, root() + u"/out"_s);

        click(u"cmdCvt"_s);

        EXPECT_EQ(listed(), QStringList{u"檔案 "_s + name + u" "_s + notConverted}) << wholeFolder;
        EXPECT_EQ(text(u"lblCvtCount"_s), wholeFolder ? u"1"_s : u"0"_s);
        EXPECT_FALSE(QFile::exists(root() + u"/out/"_s + name));
        // Closed before the next pass opens a new window; the second pass writes the files again.
        window->close();
    }
}

// Other extensions, a name with no extension, and one whose last extension is not accepted even
// though txt appears before it.
INSTANTIATE_TEST_SUITE_P(Names, PassedOverKinds, testing::Values(u"y.dst"_s, u"x.docx"_s, u"noext"_s, u"t.txt.bak"_s));

struct SameFolderCase {
    const char *name;
    QString source; // below the test's folder
    QString output;
};

void PrintTo(const SameFolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class SameFolders : public GlyphConvWindowTest, public testing::WithParamInterface<SameFolderCase> {};

TEST_P(SameFolders, AreRefusedAndNothingIsConverted)
{
    writeFile(u"src/a.txt"_s);
    // SRC is a folder of its own on a case-sensitive file system, yet an output spelled SRC is
    // still refused; the last check shows nothing was copied into it.
    ASSERT_TRUE(QDir(root()).mkpath(u"SRC"_s));
    ASSERT_TRUE(QFile::link(root() + u"/src"_s, root() + u"/link"_s));
    openWindow();
    choose(root() + GetParam().source, root() + GetParam().output);
    ShownMessage refusal;
    answerMessage(refusal);

    click(u"cmdCvt"_s);

    EXPECT_EQ(refusal.text, u"轉碼後的檔案目錄和來源檔案的目錄不可相同，請重新設定檔案存放目錄！"_s);
    EXPECT_EQ(refusal.title, u"目錄錯誤"_s);
    // The status stays empty, whereas the refusals below leave a single space.
    EXPECT_EQ(text(u"lblMessage"_s), u""_s);
    EXPECT_EQ(QDir(root() + u"/src"_s).entryList(QDir::Files), QStringList{u"a.txt"_s});
    EXPECT_TRUE(QDir(root() + u"/SRC"_s).isEmpty());
}

// The last case chooses a file inside src and the link as output, so it is the file's own folder
// that is compared.
INSTANTIATE_TEST_SUITE_P(
    Spellings, SameFolders,
    testing::Values(SameFolderCase{"the same text", u"/src"_s, u"/src"_s},
                    SameFolderCase{"letter case", u"/src"_s, u"/SRC"_s},
                    SameFolderCase{"a trailing separator", u"/src/"_s, u"/src"_s},
                    SameFolderCase{"a symbolic link", u"/src"_s, u"/link"_s},
                    SameFolderCase{"a dot folder", u"/src"_s, u"/src/./"_s},
                    SameFolderCase{"a file of the folder", u"/src/a.txt"_s, u"/link/"_s}),
    CaseName());

struct RefusalCase {
    const char *name;
    QString source; // below the test's folder, "" for an empty box
    QString output;
    QString text;
    QString title;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class Refusals : public GlyphConvWindowTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ComeBeforeAnythingIsOpened)
{
    writeFile(u"src/a.txt"_s);
    const RefusalCase &c = GetParam();
    openWindow();
    // An empty case field gives an empty box rather than the test folder's path.
    choose(c.source.isEmpty() ? QString() : root() + c.source, c.output.isEmpty() ? QString() : root() + c.output);
    ShownMessage refusal;
    answerMessage(refusal);

    click(u"cmdCvt"_s);

    EXPECT_EQ(refusal.text, c.text);
    EXPECT_EQ(refusal.title, c.title);
    EXPECT_EQ(text(u"lblMessage"_s), u" "_s);
    EXPECT_TRUE(QDir(root() + u"/out"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Refusals,
    testing::Values(RefusalCase{"no source", {}, u"/out"_s, u"請先選取轉碼的檔案或檔案所在的目錄！"_s, u"來源錯誤"_s},
                    RefusalCase{"a source that is gone", u"/gone"_s, u"/out"_s, u"請先選取轉碼的檔案或檔案所在的目錄！"_s,
                                u"來源錯誤"_s},
                    RefusalCase{"no output folder", u"/src"_s, {}, u"請先設定轉碼後檔案的存放目錄！"_s, u"目錄錯誤"_s},
                    RefusalCase{"an output folder that is gone", u"/src"_s, u"/gone"_s, u"請先設定轉碼後檔案的存放目錄！"_s,
                                u"目錄錯誤"_s}),
    CaseName());

TEST_F(GlyphConvWindowTest, AMissingMappingDatabaseIsNamedAndNothingIsConverted)
{
    writeFile(u"src/a.txt"_s);
    // Only the second database is removed, and the refusal must name it.
    QFile::remove(root() + u"/glyphconv02.mdb"_s);
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);
    ShownMessage refusal;
    answerMessage(refusal);

    click(u"cmdCvt"_s);

    EXPECT_TRUE(refusal.text.contains(u"glyphconv02.mdb"_s)) << refusal.text.toStdString();
    EXPECT_TRUE(QDir(root() + u"/out"_s).isEmpty());
}

TEST_F(GlyphConvWindowTest, WithoutAProgramFolderNoMappingDatabaseIsLookedFor)
{
    writeFile(u"src/a.txt"_s);
    // Since the current folder holds the database, a refusal shows that the window did not look
    // for it there.
    QDir::setCurrent(root()); // holds glyphconv02.mdb
    window = std::make_unique<frmGlyphConv>([]() -> QString { throw dao::EngineError(5, u"no key"_s); }, nullptr);
    choose(root() + u"/src"_s, root() + u"/out"_s);
    ShownMessage refusal;
    answerMessage(refusal);

    click(u"cmdCvt"_s);

    EXPECT_EQ(refusal.title, u"檔案錯誤"_s);
    EXPECT_TRUE(QDir(root() + u"/out"_s).isEmpty());
}

TEST_F(GlyphConvWindowTest, DuringABatchTheCommandAndTheChoicesAreIgnored)
{
    writeFile(u"src/a.txt"_s);
    writeFile(u"src/b.txt"_s);
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);

    // During b.txt every button is clicked; none may start a second batch or leave a dialog open.
    StatusWatch watch(*child<QLabel>(u"lblMessage"_s), u"b.txt"_s, [&] {
        click(u"cmdCvt"_s);
        click(u"cmdSrcDir"_s);
        click(u"cmdDstDir"_s);
        click(u"cmdSrcFile"_s);
    });
    click(u"cmdCvt"_s);

    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(watch.seen.filter(u"轉碼中..."_s), (QStringList{u" 檔案 a.txt 轉碼中..."_s, u" 檔案 b.txt 轉碼中..."_s}));
    EXPECT_EQ(text(u"lblMessage"_s), u" 轉碼結束，總共轉換了2個檔案。"_s);
}

TEST_F(GlyphConvWindowTest, ClosingDuringABatchAsksToStopFirst)
{
    for (const QString &name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s})
        writeFile(u"src/"_s + name);
    openWindow();
    choose(root() + u"/src"_s, root() + u"/out"_s);
    ShownMessage first, second;

    // The first close is answered No and must leave the window open; the second is answered Yes,
    // which stops the batch during a.txt and closes the window.
    StatusWatch watch(*child<QLabel>(u"lblMessage"_s), u"a.txt"_s, [&] {
        answerMessage(first, QMessageBox::No);
        window->close();
        EXPECT_TRUE(window->isVisible());
        answerMessage(second, QMessageBox::Yes);
        window->close();
    });
    click(u"cmdCvt"_s);

    EXPECT_EQ(first.text, u"確定要停止轉碼？"_s);
    EXPECT_EQ(second.text, u"確定要停止轉碼？"_s);
    // Nothing counts, because a.txt was interrupted before its copy was kept.
    EXPECT_EQ(text(u"lblMessage"_s), u" 使用者中斷，總共轉換了0個檔案。"_s);
    EXPECT_FALSE(window->isVisible());
    // Closing after a stop still writes the settings.
    EXPECT_TRUE(settings().contains("[Convert]"));
}

TEST_F(GlyphConvWindowTest, ChoosingAFileSetsTheSourceAndACancelKeepsIt)
{
    const QString file = writeFile(u"src/a.txt"_s);
    openWindow();
    // Runs when the file dialog opens: it selects the file and accepts.
    whenModalShown([&](QDialog &dialog) {
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        files.selectFile(file);
        dialog.accept();
    });
    click(u"cmdSrcFile"_s);
    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), file);

    // A cancelled dialog leaves the box as it was.
    whenModalShown([](QDialog &dialog) { dialog.reject(); });
    click(u"cmdSrcFile"_s);
    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), file);

    window->close();
    EXPECT_TRUE(codepage950::toUnicode(settings()).contains(u"SrcPath="_s + file + u' '));
}

TEST_F(GlyphConvWindowTest, ChosenFoldersFillTheBoxesAndAreRemembered)
{
    openWindow();
    whenModalShown([&](QDialog &dialog) {
        // The folder dialog has a FolderList named dirList and an OK button named cmdOK.
        dialog.findChild<FolderList *>(u"dirList"_s)->setPath(root() + u"/src"_s);
        clickButton(dialog, u"cmdOK"_s);
    });
    click(u"cmdSrcDir"_s);
    whenModalShown([&](QDialog &dialog) {
        dialog.findChild<FolderList *>(u"dirList"_s)->setPath(root() + u"/out"_s);
        clickButton(dialog, u"cmdOK"_s);
    });
    click(u"cmdDstDir"_s);

    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), root() + u"/src"_s);
    EXPECT_EQ(text(u"txtDstDir"_s), root() + u"/out"_s);
    // Choosing the output folder also makes it the current folder; TearDown restores the starting
    // folder.
    EXPECT_EQ(QDir::currentPath(), root() + u"/out"_s);
    window->close();
    const QString stored = codepage950::toUnicode(settings());
    EXPECT_TRUE(stored.contains(u"SrcPath="_s + root() + u"/src "_s));
    EXPECT_TRUE(stored.contains(u"DstPath="_s + root() + u"/out "_s));
}

} // namespace
