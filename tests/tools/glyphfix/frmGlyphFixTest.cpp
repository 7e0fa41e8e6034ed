/*
 * Drives the glyph-fix window against the in-memory Word host: tests prepare files, put a file or
 * folder in the source box, click cmdFix, and then check the count label, the status label, the
 * notes list and the bytes on disk. A saved document is recognised by the office's save bytes,
 * with its prepared bytes found at NAME~; a file that still holds its prepared bytes and has no
 * NAME~ was not saved. The parameterised folder cases cover passing over, stopping and saving, and
 * the remaining tests cover control texts, a single file, the file dialog, an office that cannot
 * start, a missing source and the settings file.
 */
#include "FixerFixture.h"
#include "ModalDialogs.h"

#include <QFileDialog>

#include "Codepage950.h"
#include "EngineError.h"
#include "StatusWatch.h"
#include "office/HostTable.h"
#include "office/TextDocument.h"
#include "office/memory/TextDocumentBuilder.h"

#include <QGuiApplication>
#include <QTest>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One file to prepare under src: its name and what the office holds for it.
struct SourceFile {
    QString name;
    Content content;
};

// A folder of files repaired in one batch: the count and the status at its
// end, and the files saved (every other file keeps its bytes).
struct FolderCase {
    // Printed by PrintTo, so a failing case is named by this description.
    const char *name;
    std::vector<SourceFile> files;
    QString stopDuring; // a stop answered Yes while this file's main text is repaired
    // Expected texts of lblFixCount and lblMessage after the batch.
    QString count;
    QString status;
    // Names of the files the office saves; every other file must keep its bytes and have no NAME~
    // beside it.
    QStringList saved;
};

// gtest prints a parameter through this overload, so only the case's description appears instead
// of the struct's raw contents.
void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class FolderBatches : public GlyphFixTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(FolderBatches, RepairTheWordDocumentsInPlace)
{
    const FolderCase &c = GetParam();
    for (const SourceFile &file : c.files)
        prepare(u"src/"_s + file.name, file.content);
    openWindow();
    choose(path(u"src"_s));
    ShownMessage question;
    // When the status shows stopDuring's progress text, the callback first sets Yes as the answer
    // to the next message and then presses Pause. The question that Pause brings up is therefore
    // answered, and the stop lands while that file is being repaired.
    StatusWatch watch(status(), u" 檔案 "_s + c.stopDuring + u" 修復中...已完成"_s, [&] {
        answerMessage(question, QMessageBox::Yes);
        QTest::keyClick(window.get(), Qt::Key_Pause);
    });

    // The checks below run straight after the click, so the whole batch has ended within it.
    click(u"cmdFix"_s);

    EXPECT_EQ(text(u"lblFixCount"_s), c.count);
    EXPECT_EQ(text(u"lblMessage"_s), c.status);
    for (const SourceFile &file : c.files) {
        const QString name = u"src/"_s + file.name;
        if (c.saved.contains(file.name)) {
            EXPECT_TRUE(savedByOffice(name)) << name.toStdString();
            EXPECT_EQ(read(name + u'~'), originalBytes(name)) << "the file as it was, beside it";
        } else {
            EXPECT_EQ(read(name), originalBytes(name)) << name.toStdString();
            EXPECT_FALSE(QFile::exists(path(name + u'~'))) << name.toStdString();
        }
    }
    // The expected listing holds each source file plus NAME~ for each saved one, sorted as filesIn
    // sorts; any other entry would be a leftover temporary or lock.
    QStringList expectedFiles;
    for (const SourceFile &file : c.files)
        expectedFiles << file.name << (c.saved.contains(file.name) ? QStringList{file.name + u'~'} : QStringList{});
    expectedFiles.sort();
    EXPECT_EQ(filesIn(u"src"_s), expectedFiles) << "no temporary copy or lock stays";
    if (!c.stopDuring.isEmpty())
        EXPECT_EQ(question.title, u"停止修復"_s);
    EXPECT_TRUE(word->Documents().empty()) << "every document closed";
    EXPECT_TRUE(word->quit()) << "the office quit at the end of the batch";
}

// In the third case only a.doc and D.DOC end in .doc, regardless of case, so the count is 2;
// b.txt, c.docx, e and old.doc~ are passed over. In the fourth case a.doc is saved and counted 1,
// while the stop during b.doc leaves b.doc and c.doc with their bytes.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderBatches,
    testing::Values(
        FolderCase{"a document without private-use characters keeps its bytes and is counted",
                   {{u"a.doc"_s, Content::Plain}}, {}, u"1"_s, u" 修復完畢"_s, {}},
        FolderCase{"characters in the main text and a footnote: saved once",
                   {{u"a.doc"_s, Content::CodesAndFootnote}}, {}, u"1"_s, u" 修復完畢"_s, {u"a.doc"_s}},
        FolderCase{"files that are no .doc are passed over",
                   {{u"a.doc"_s, Content::Codes},
                    {u"b.txt"_s, Content::NoDocument},
                    {u"c.docx"_s, Content::NoDocument},
                    {u"D.DOC"_s, Content::Codes},
                    {u"e"_s, Content::NoDocument},
                    {u"old.doc~"_s, Content::NoDocument}},
                   {}, u"2"_s, u" 修復完畢"_s, {u"a.doc"_s, u"D.DOC"_s}},
        FolderCase{"a stop during the second document leaves it as it was",
                   {{u"a.doc"_s, Content::Codes}, {u"b.doc"_s, Content::Codes}, {u"c.doc"_s, Content::Codes}},
                   u"b.doc"_s, u"1"_s, u" 使用者中斷"_s, {u"a.doc"_s}}));

TEST_F(GlyphFixTest, ShowsItsControlsWithTheirTexts)
{
    openWindow();

    EXPECT_EQ(window->windowTitle(), u"GlyphFixer"_s);
    EXPECT_EQ(namedWidgets::child<QPushButton>(*window, u"cmdFix"_s)->text(), u"修復"_s);
    EXPECT_EQ(namedWidgets::child<QPushButton>(*window, u"cmdSrcFile"_s)->text(), u"檔案..."_s);
    EXPECT_EQ(text(u"lblSrcFileOrDir"_s), u"來源檔案或目錄："_s);
    EXPECT_EQ(text(u"lblFix"_s), u"已修復檔案數　："_s);
    EXPECT_EQ(text(u"lblExtension"_s), u"副檔名命名原則： doc"_s);
    EXPECT_EQ(text(u"lblOp2"_s), u" 2. 按下「修復」按鈕開始修復，欲中斷修復，請按Pause/Break鍵。"_s);
    EXPECT_EQ(text(u"lblMessage"_s), u" "_s);
    EXPECT_EQ(text(u"lblFixCount"_s), u""_s);
    EXPECT_TRUE(namedWidgets::child<QLineEdit>(*window, u"txtSrcFileOrDir"_s)->isReadOnly());
}

TEST_F(GlyphFixTest, ASingleFileIsCountedAndShowsHowFarItsMainTextHasCome)
{
    const QString code = QString(QChar(0xE000));
    // codes at 37 and 61 of 100 characters
    const QString file = prepare(u"x.doc"_s, office::memory::TextDocumentBuilder()
                                                  .text(QString(36, u'甲') + code + QString(23, u'乙') + code + QString(39, u'丙'))
                                                  .build());
    openWindow();
    choose(file);
    StatusWatch watch(status());

    click(u"cmdFix"_s);

    // 36 + 1 + 23 + 1 + 39 = 100 characters, so the first code sits at 37%. The watch keeps every
    // status text, because the label is overwritten as the batch goes on.
    EXPECT_TRUE(watch.seen.contains(u" 檔案 x.doc 修復中...已完成 37%"_s)) << watch.seen.join(u'|').toStdString();
    EXPECT_EQ(text(u"lblFixCount"_s), u"1"_s);
    EXPECT_EQ(text(u"lblMessage"_s), u" 修復完畢"_s);
    EXPECT_TRUE(savedByOffice(u"x.doc"_s));
    EXPECT_EQ(read(u"x.doc~"_s), originalBytes(u"x.doc"_s));
}

TEST_F(GlyphFixTest, ASingleFileThatIsNoWordDocumentIsPassedOver)
{
    const QString file = prepare(u"a.txt"_s, Content::NoDocument);
    openWindow();
    choose(file);

    click(u"cmdFix"_s);

    // An empty count means nothing was counted: a passed-over file does not count, whereas the
    // Plain folder case counts its unchanged document as 1.
    EXPECT_EQ(text(u"lblFixCount"_s), u""_s);
    EXPECT_EQ(text(u"lblMessage"_s), u" 修復完畢"_s);
    EXPECT_EQ(listed(), QStringList{u"檔案 a.txt 不是Word文件(*.doc)，略過"_s}) << "said, not done silently";
    EXPECT_EQ(read(u"a.txt"_s), originalBytes(u"a.txt"_s));
    EXPECT_EQ(officeStarts, 0);
}

TEST_F(GlyphFixTest, TheFileDialogOffersWordDocumentsWithEveryFileBeside)
{
    openWindow();
    QStringList filters;
    // The handler is registered before the click because the dialog is modal; it records the
    // filters and rejects the dialog.
    whenModalShown([&](QDialog &dialog) {
        filters = dynamic_cast<QFileDialog &>(dialog).nameFilters();
        dialog.reject();
    });
    click(u"cmdSrcFile"_s);
    EXPECT_EQ(filters, (QStringList{u"Word文件(*.doc)"_s, u"所有檔案(*.*) (*)"_s}));
}

TEST_F(GlyphFixTest, ADocumentNoOfficeCanRepairIsNamedInTheListAndTheBatchGoesOn)
{
    prepare(u"src/a.doc"_s, Content::Codes);
    prepare(u"src/b.doc"_s, Content::Codes);
    // The files already hold their bytes; with no host, the office callback returns null for every
    // document, and the batch lists each failure and goes on.
    word.reset();
    openWindow();
    choose(path(u"src"_s));

    click(u"cmdFix"_s);

    EXPECT_EQ(text(u"lblMessage"_s), u" 修復完畢另有2個檔案無法修復，請見下方清單。"_s);
    EXPECT_EQ(listed(), (QStringList{u"檔案 a.doc 無法修復：無法啟動 LibreOffice"_s,
                                     u"檔案 b.doc 無法修復：無法啟動 LibreOffice"_s}));
    EXPECT_EQ(text(u"lblFixCount"_s), u""_s);
    EXPECT_EQ(read(u"src/a.doc"_s), originalBytes(u"src/a.doc"_s));
    EXPECT_EQ(filesIn(u"src"_s), (QStringList{u"a.doc"_s, u"b.doc"_s}));
    // No override cursor is left after a batch whose documents all failed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // the batch is over: the window closes without asking
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GlyphFixTest, ASourceThatNamesNothingIsRefusedBeforeTheOfficeStarts)
{
    openWindow();
    choose(path(u"gone"_s));
    ShownMessage refusal;
    // Registered before the click, so the refusal message is answered and its title recorded.
    answerMessage(refusal);

    click(u"cmdFix"_s);

    EXPECT_EQ(refusal.title, u"來源錯誤"_s);
    EXPECT_EQ(officeStarts, 0);
}

TEST_F(GlyphFixTest, RestoresTheSourceAndStoresItFromTheRememberedParts)
{
    const QString file = prepare(u"src/a.doc"_s, Content::Plain);
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Written in codepage 950 with CRLF line ends and a trailing slash; the box is expected to
    // show the folder without that slash.
    settings.write(codepage950::fromUnicode(u"[Convert]\r\nFixPath="_s + path(u"src/"_s) + u"\r\n"_s));
    settings.close();

    openWindow();
    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), path(u"src"_s));
    choose(file); // the box alone: the remembered source is still the folder
    window->close();

    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray stored = settings.readAll();
    const QByteArray folder = codepage950::fromUnicode(path(u"src"_s));
    // The stored value pads the folder with spaces to 255 bytes: a folder of 40 bytes is followed
    // by 215 spaces, then CRLF.
    EXPECT_TRUE(stored.contains("FixPath=" + folder + QByteArray(255 - folder.size(), ' ') + "\r\n"));
}

TEST_F(GlyphFixTest, WithoutTheMainProgramsFolderTheBoxIsEmptyAndNothingIsStored)
{
    // With the temporary folder as the current folder, the checks below show that closing writes
    // settings neither at the filesystem root nor in the fixture's folder.
    QDir::setCurrent(root());
    const bool rootSettingsBefore = QFile::exists(u"/glyphkeep.ini"_s);
    // The folder callback now throws, so the window has no program folder from which to restore or
    // store the source.
    appPathRegistered = false;
    openWindow();
    EXPECT_EQ(text(u"txtSrcFileOrDir"_s), u""_s);

    window->close();

    EXPECT_EQ(QFile::exists(u"/glyphkeep.ini"_s), rootSettingsBefore);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

} // namespace
