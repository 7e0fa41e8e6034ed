/*
 * Exercises the conversion engine against in-memory Word and PowerPoint hosts. Each test stores a
 * document's content under its copy's output name, runs ConvertFile, and then inspects what the
 * host saved, which documents it still has open, and the output folder. The fixture's progress
 * callbacks read and write the status field and call the replaceable pumped hook. Tests use that
 * hook to record status, take a snapshot of the folder or raise the stop flag in the middle of a
 * run. The starter counts starts per host name and returns the matching host or null, so resetting
 * a host pointer makes that office fail to start. The last test calls convertStory directly on a
 * story whose text and ranges disagree by one character.
 */
#include "CodeMapping.h"
#include "CopyingHost.h"
#include "ConversionEngine.h"
#include "EngineError.h"
#include "MappingFixture.h"
#include "StoryConversion.h"
#include "office/TextRange.h"
#include "office/HostTable.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/TextDocumentBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using office::HeaderFooterIndex;
using office::memory::MemoryApplication;
using office::memory::MemoryShape;
using office::memory::MemoryTable;
using office::memory::PresentationBuilder;
using office::memory::StoryBuilder;
using office::memory::TextDocumentBuilder;

namespace {

// These are private-use code points: e000 to e002 have rows in the fixture's mapping, while
// unmapped has none, so every test expects it to pass through unchanged.
const QString e000 = QString(QChar(0xE000)), e001 = QString(QChar(0xE001)), e002 = QString(QChar(0xE002)),
              unmapped = QString(QChar(0xF848));

// Builds a text-box shape whose frame holds a single story with the given text.
std::shared_ptr<MemoryShape> textBox(const QString &text)
{
    return MemoryShape::textBox(StoryBuilder(text).build());
}

// An engine whose offices are in-memory hosts; a document to convert is
// stored in its host under the name of its copy, which is what the office
// finds when it opens the copy. U+E000 maps to 日月, U+E001 to U+E002 木,
// U+E002 to 甲.
class OfficeConversionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Sources go under src and copies under out, so both folders must exist before prepare or
        // output is used.
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"src"_s) && QDir(dir.path()).mkpath(u"out"_s));
        const std::filesystem::path file = dir.filePath(u"glyphconv01.mdb"_s).toStdU16String();
        // Row order matters for e001: its formula holds e002, which has a row of its own, so the
        // tests can show that a replacement is not scanned a second time.
        buildMappingDatabase(file, {{e000, u"日月"_s}, {e001, e002 + u"木"_s}, {e002, u"甲"_s}});
        mapping = std::make_unique<CodeMapping>(file);
        // Progress is read from and written to status, and pumped is reached through a lambda that
        // captures this, so a test can reassign pumped after SetUp and the engine still calls the
        // new one.
        engine = std::make_unique<ConversionEngine>(
            *mapping, stop,
            ConversionEngine::Progress{[this] { return status; }, [this](const QString &text) { status = text; },
                                       [this] { pumped(); }},
            [this](const QString &hostName) -> std::shared_ptr<office::Application> {
                // Counted per host name so a test can check that each office is started once per
                // batch.
                ++started[hostName];
                // Any other host name, or a host that a test has reset to null, yields nullptr;
                // the failure test expects this to surface as error 429.
                return hostName == office::WordHostName ? word : hostName == office::PowerPointHostName ? powerPoint : nullptr;
            });
    }

    // Writes the source file and gives the office the copy's content.
    template <class Document>
    QString prepare(const QString &name, std::shared_ptr<Document> content)
    {
        // The source only has to exist on disk; its bytes are never converted, because the office
        // reads the content stored below.
        QFile source(dir.filePath(u"src/"_s + name));
        EXPECT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("document");
        // The extension picks the host: only a name ending in lower-case .ppt goes to PowerPoint,
        // so b.DOC goes to Word.
        CopyingHost &host = name.endsWith(u".ppt"_s) ? *powerPoint : *word;
        // Keyed by the output path, because that is the name the engine asks the host to open.
        host.files().store(output(name), content);
        // the office knows the content; nothing is on disk yet
        QFile::remove(output(name));
        return source.fileName();
    }
    QString output(const QString &name) const { return dir.filePath(u"out/"_s + name); }

    template <class Document>
    std::shared_ptr<Document> saved(CopyingHost &host, const QString &name) const
    {
        // Null when the host saved nothing under that path or saved another document type, which
        // is why tests assert on the result before reading it.
        return std::dynamic_pointer_cast<Document>(host.saved(output(name)));
    }

    QTemporaryDir dir;
    bool stop = false;
    // Preset to the line shown when a.doc starts, so the text the engine appends can be compared
    // whole.
    QString status = u" 檔案 a.doc 轉碼中..."_s;
    // Called on every progress pump; tests replace it to watch or change state during conversion.
    std::function<void()> pumped = [] {};
    std::map<QString, int> started;
    std::shared_ptr<CopyingHost> word = std::make_shared<CopyingHost>(office::WordHostName);
    std::shared_ptr<CopyingHost> powerPoint = std::make_shared<CopyingHost>(office::PowerPointHostName);
    std::unique_ptr<CodeMapping> mapping;
    std::unique_ptr<ConversionEngine> engine;
};

TEST_F(OfficeConversionTest, AWordCopyHasItsCodesReplacedInEveryPart)
{
    // Every part of the document holds e000, so a story kind the engine skips shows up as a
    // leftover code in exactly one assertion below.
    const QString source = prepare(
        u"a.doc"_s,
        TextDocumentBuilder()
            .text(u"正文"_s + e000 + unmapped + e001)
            .footnote(StoryBuilder(u"註"_s + e000))
            .endnote(StoryBuilder(e000))
            .comment(StoryBuilder(e000))
            .shape(MemoryShape::group({textBox(u"框"_s + e000)}))
            .section(true, true)
            .header(HeaderFooterIndex::FirstPage, StoryBuilder(e000 + u"首頁"_s))
            .footer(HeaderFooterIndex::EvenPages, StoryBuilder(e000))
            .headerShape(textBox(e000))
            .build());

    EXPECT_TRUE(engine->ConvertFile(source, output(u"a.doc"_s)));

    const auto copy = saved<office::TextDocument>(*word, u"a.doc"_s);
    ASSERT_TRUE(copy);
    // a code without a row stays; a formula is not examined again
    EXPECT_EQ(copy->Content()->Text(), u"正文日月"_s + unmapped + e002 + u"木"_s);
    EXPECT_EQ(copy->Footnotes()[0]->Text(), u"註日月"_s);
    EXPECT_EQ(copy->Endnotes()[0]->Text(), u"日月"_s);
    EXPECT_EQ(copy->Comments()[0]->Text(), u"日月"_s);
    EXPECT_EQ(copy->Shapes()[0]->GroupItems()[0]->TextFrame()->Text(), u"框日月"_s);
    EXPECT_EQ(copy->Sections()[0]->Header(HeaderFooterIndex::FirstPage)->Range()->Text(), u"日月首頁"_s);
    EXPECT_EQ(copy->Sections()[0]->Footer(HeaderFooterIndex::EvenPages)->Range()->Text(), u"日月"_s);
    // The header shape is read back from the primary header, even though the section also has
    // first-page and even-page parts.
    EXPECT_EQ(copy->Sections()[0]->Header(HeaderFooterIndex::Primary)->Shapes()[0]->TextFrame()->Text(), u"日月"_s);
    // No document may stay open in the host once the copy has been saved.
    EXPECT_TRUE(word->Documents().empty());
}

// While the office works on it the copy lies in a hidden folder of the
// batch's; it takes its final name only once saved, and no temporary stays.
TEST_F(OfficeConversionTest, TheCopyTakesItsNameOnlyOnceConvertedAndSaved)
{
    // Hidden is needed because the working folder and the lock have names that start with a dot.
    const auto everything = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    QStringList whileConverting, inTheCopysFolder;
    // Runs during conversion, while the office holds the copy, and records the output folder and
    // the contents of its one subfolder.
    pumped = [&] {
        const QDir out(output({}));
        whileConverting = out.entryList(everything);
        const QStringList folders = out.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        // Stays empty unless exactly one folder exists, so an extra or missing working folder
        // makes the check on 179 fail.
        inTheCopysFolder = folders.size() == 1 ? QDir(out.filePath(folders.front())).entryList(everything) : QStringList();
    };
    const QString source = prepare(u"a.doc"_s, TextDocumentBuilder().text(e000).build());

    EXPECT_TRUE(engine->ConvertFile(source, output(u"a.doc"_s)));

    ASSERT_EQ(whileConverting.size(), 2) << whileConverting.join(u'|').toStdString(); // the batch's lock beside it
    EXPECT_FALSE(whileConverting.contains(u"a.doc"_s));
    EXPECT_TRUE(std::all_of(whileConverting.cbegin(), whileConverting.cend(),
                            [](const QString &name) { return name.startsWith(u".~glyphkeep-"_s); }));
    // Inside the hidden folder the copy already carries its final file name.
    EXPECT_EQ(inTheCopysFolder, QStringList{u"a.doc"_s});
    // Destroying the engine ends the batch, which must remove the lock and the working folder and
    // leave only the saved copy.
    engine.reset();
    EXPECT_EQ(QDir(output({})).entryList(everything), QStringList{u"a.doc"_s});
}

TEST_F(OfficeConversionTest, WordShowsHowFarTheFileHasCome)
{
    QStringList shown;
    pumped = [&] { shown.append(status); };
    // The text has ten characters: e002 is at position 4 and unmapped at position 10, so progress
    // reads 4/10 = 40%, and then 10/10, capped at 99%.
    const QString source = prepare(u"a.doc"_s, TextDocumentBuilder().text(u"一二三"_s + e002 + u"四五六七八"_s + unmapped).build());

    engine->ConvertFile(source, output(u"a.doc"_s));

    // after the code at 4 of 10, then after the one at 10 (at most 99 %)
    EXPECT_EQ(shown, (QStringList{u" 檔案 a.doc 轉碼中..."_s, u" 檔案 a.doc 轉碼中...已完成 40%"_s}));
    EXPECT_EQ(status, u" 檔案 a.doc 轉碼中...已完成 99%"_s);
}

TEST_F(OfficeConversionTest, AStopInTheMainTextClosesTheCopyUnsavedAndDeletesIt)
{
    // Stop is raised at the first pump, which comes inside the main text, so the footnote is never
    // reached.
    pumped = [this] { stop = true; };
    const QString source = prepare(u"a.doc"_s, TextDocumentBuilder().text(e000 + e000).footnote(StoryBuilder(e000)).build());

    EXPECT_FALSE(engine->ConvertFile(source, output(u"a.doc"_s)));

    // No copy is left under the output name, not even a partial one.
    EXPECT_FALSE(QFile::exists(output(u"a.doc"_s)));
    EXPECT_TRUE(word->Documents().empty());
    // The content the host holds for the path still has both codes, so the stop came before any
    // replacement.
    EXPECT_EQ(saved<office::TextDocument>(*word, u"a.doc"_s)->Content()->Text(), e000 + e000);
}

TEST_F(OfficeConversionTest, APresentationCopyHasItsCodesReplacedInTextBoxesGroupsAndTables)
{
    // Cells are addressed from 1, as the Cell(1, 1) and Cell(2, 2) checks below show.
    auto table = std::make_shared<MemoryTable>(2, 2);
    table->cell(1, 1)->append(e000, {});
    table->cell(2, 2)->append(u"格"_s + e001, {});
    // The picture has no text frame and must be passed over without error; the table sits inside a
    // group so that nested shapes are checked.
    const QString source = prepare(u"x.ppt"_s, PresentationBuilder()
                                                   .slide({textBox(e000 + u"題"_s), MemoryShape::picture()})
                                                   .slide({MemoryShape::group({textBox(e000), MemoryShape::table(table)})})
                                                   .build());

    EXPECT_TRUE(engine->ConvertFile(source, output(u"x.ppt"_s)));

    const auto copy = saved<office::Presentation>(*powerPoint, u"x.ppt"_s);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Slides()[0]->Shapes()[0]->TextFrame()->Text(), u"日月題"_s);
    const auto group = copy->Slides()[1]->Shapes()[0]->GroupItems();
    EXPECT_EQ(group[0]->TextFrame()->Text(), u"日月"_s);
    EXPECT_EQ(group[1]->Table()->Cell(1, 1)->Text(), u"日月"_s);
    EXPECT_EQ(group[1]->Table()->Cell(2, 2)->Text(), u"格"_s + e002 + u"木"_s);
    // PowerPoint is left visible after a conversion, unlike Word at the end of a batch.
    EXPECT_TRUE(powerPoint->Visible());
}

TEST_F(OfficeConversionTest, AStopInAPresentationEndsItAfterTheShape)
{
    // Set before the run starts, so the stop is seen at the engine's first check inside the
    // presentation.
    stop = true;
    const QString source = prepare(u"x.ppt"_s, PresentationBuilder().slide({textBox(e000), textBox(e000)}).build());

    EXPECT_FALSE(engine->ConvertFile(source, output(u"x.ppt"_s)));

    EXPECT_FALSE(QFile::exists(output(u"x.ppt"_s)));
    EXPECT_TRUE(powerPoint->Documents().empty());
    // The host still holds the first shape's code unchanged, and no copy is on disk.
    EXPECT_EQ(saved<office::Presentation>(*powerPoint, u"x.ppt"_s)->Slides()[0]->Shapes()[0]->TextFrame()->Text(), e000);
}

TEST_F(OfficeConversionTest, EachOfficeStartsOnceABatchAndQuitsAtItsEnd)
{
    // Two Word files and one presentation: an engine that started an office per file would count
    // Word twice.
    const QString first = prepare(u"a.doc"_s, TextDocumentBuilder().text(e000).build());
    const QString second = prepare(u"b.DOC"_s, TextDocumentBuilder().text(e000).build());
    const QString slides = prepare(u"c.ppt"_s, PresentationBuilder().slide({textBox(e000)}).build());

    engine->ConvertFile(first, output(u"a.doc"_s));
    engine->ConvertFile(second, output(u"b.DOC"_s));
    engine->ConvertFile(slides, output(u"c.ppt"_s));
    // Ending the batch is what makes both hosts report that they quit.
    engine->finishBatch();

    EXPECT_EQ(started, (std::map<QString, int>{{office::WordHostName, 1}, {office::PowerPointHostName, 1}}));
    EXPECT_FALSE(word->Visible());
    EXPECT_TRUE(word->quit());
    EXPECT_TRUE(powerPoint->quit());
}

TEST_F(OfficeConversionTest, AnOfficeThatCannotStartOrOpenTheCopyEndsTheBatch)
{
    // Each failing file is created empty; the number of the EngineError thrown is checked, and
    // returning normally counts as a failure.
    const auto expectError = [&](const QString &name, int number) {
        QFile source(dir.filePath(u"src/"_s + name));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.close();
        try {
            engine->ConvertFile(source.fileName(), output(name));
            ADD_FAILURE() << "no error";
        } catch (const dao::EngineError &error) {
            EXPECT_EQ(error.Number(), number);
        }
    };
    // no content for the copy in the in-memory office: it cannot open it
    expectError(u"unknown.doc"_s, 440);
    // With the PowerPoint host gone, the starter returns null for it, which must surface as error
    // 429.
    powerPoint.reset();
    expectError(u"slides.ppt"_s, 429);
    // After both failures, ending the engine must also remove the batch's lock and hidden working
    // folder.
    engine.reset();
    EXPECT_TRUE(QDir(output({})).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) << "no copy, whole or not";
}

} // namespace

namespace {

// A story whose text reads one character ahead of its ranges, as a host's
// main text may around a table: Text() has a line break first that the
// ranges do not count.
class DriftingStory : public office::Story
{
public:
    // held is the text the ranges index; Text() puts a line break in front of it.
    explicit DriftingStory(QString text) : held(std::move(text)) {}

    office::StoryType Type() const override { return office::StoryType::MainText; }
    QString Text() const override { return u"\n"_s + held; }
    // Counts the leading line break, so this is one more than held's size and matches Text()
    // rather than the ranges.
    int Length() const override { return int(held.size()) + 1; }
    std::shared_ptr<office::TextRange> Range(int start, int end) override
    {
        // Ranges index held directly, so an offset found in Text() points one character too far in
        // a range.
        return std::make_shared<DriftingRange>(*this, start, end);
    }

    QString held;

private:
    class DriftingRange : public office::TextRange
    {
    public:
        DriftingRange(DriftingStory &story, int start, int end) : owner(story), from(start), to(end) {}

        office::Story &story() override { return owner; }
        int Start() const override { return from; }
        int End() const override { return to; }
        void SetRange(int start, int end) override { from = start, to = end; }
        // Reads held rather than Text(), so a character's range offset is one less than its index
        // in Text().
        QString Text() const override { return owner.held.mid(from, to - from); }
        void SetText(const QString &text) override
        {
            // Writes straight into held and moves the end to cover the new text, so the range
            // spans the replacement afterwards.
            owner.held.replace(from, to - from, text);
            to = from + int(text.size());
        }
        // Formatting and selection do nothing here; only the text matters to this test.
        office::CharFormat Format() const override { return {}; }
        void SetFormat(const office::CharFormat &) override {}
        void SetFontName(const QString &) override {}
        void SetBaselineCentred() override {}
        void Select() override {}

    private:
        DriftingStory &owner;
        int from;
        int to;
    };
};

TEST_F(OfficeConversionTest, ACodeIsReplacedOnlyWhereTheHostsRangeHoldsIt)
{
    // Text() reads line break, x, e000, y, e000, so the codes sit at Text() indices 2 and 4, but
    // Range(2, 3) holds y and Range(4, 5) is past held's end.
    DriftingStory story(u"x"_s + e000 + u"y"_s + e000);
    int found = 0;

    // The callback counts its calls and always returns true; its int argument is ignored.
    convertStory(story, *mapping, [&](int) { return ++found > 0; });

    EXPECT_EQ(found, 2);
    // held is unchanged: at each code's Text() offset the range holds a different character, so
    // nothing is replaced instead of the wrong character being overwritten.
    EXPECT_EQ(story.held, u"x"_s + e000 + u"y"_s + e000);
}

} // namespace
