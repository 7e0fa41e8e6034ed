/*
 * Tests walkWordStories, which visits each text part of a Word document in turn, asks a stop
 * question after each visit, and returns whether it reached the end. The fixture builds one
 * in-memory document that has text in every kind of part. The walk helper collects the text of
 * each part visited and stops once stopAfter parts have been collected. The tests check the order
 * of the visits, the way a stop ends the walk, and that each part is selected in the window when
 * it is visited.
 */
#include "WordStoryWalk.h"

#include "office/memory/MemoryApplication.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/HostTable.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using office::HeaderFooterIndex;
using office::memory::MemoryShape;
using office::memory::StoryBuilder;
using office::memory::TextDocumentBuilder;

namespace {

std::shared_ptr<MemoryShape> textBox(const QString &text)
{
    return MemoryShape::textBox(StoryBuilder(text).build());
}

// A document with text in every kind of part; each part's text names it.
class WordStoryWalkTest : public testing::Test {
protected:
    WordStoryWalkTest()
    {
        document = word.show(
            TextDocumentBuilder()
                .text(u"main"_s)
                .footnote(StoryBuilder(u"footnote 1"_s))
                .footnote(StoryBuilder(u"footnote 2"_s))
                .endnote(StoryBuilder(u"endnote"_s))
                .comment(StoryBuilder(u"comment"_s))
                .shape(textBox(u"box 1"_s))
                .shape(MemoryShape::group({textBox(u"grouped 1"_s),
                                           MemoryShape::group({textBox(u"inner group"_s)}),
                                           textBox(u"grouped 2"_s)}))
                .shape(MemoryShape::picture())
                .shape(textBox(u""_s))
                .shape(textBox(u"box 2"_s))
                .section(true, true)
                .header(HeaderFooterIndex::Primary, StoryBuilder(u"header 1"_s))
                .footer(HeaderFooterIndex::Primary, StoryBuilder(u"footer 1"_s))
                .header(HeaderFooterIndex::FirstPage, StoryBuilder(u"first-page header 1"_s))
                .footer(HeaderFooterIndex::FirstPage, StoryBuilder(u"first-page footer 1"_s))
                .header(HeaderFooterIndex::EvenPages, StoryBuilder(u"even header 1"_s))
                .footer(HeaderFooterIndex::EvenPages, StoryBuilder(u"even footer 1"_s))
                .section()
                .header(HeaderFooterIndex::Primary, StoryBuilder(u"header 2"_s))
                .header(HeaderFooterIndex::FirstPage, StoryBuilder(u"unused first-page header 2"_s))
                .headerShape(MemoryShape::group({textBox(u"header box"_s)}))
                .build());
    }

    // The texts of the parts visited, until `stopAfter` parts were.
    QStringList walk(qsizetype stopAfter, bool *whole = nullptr)
    {
        QStringList visited;
        const bool all = walkWordStories(
            *document, [&](office::Story &story) { visited.append(story.Text()); },
            [&] { return visited.size() >= stopAfter; });
        if (whole)
            *whole = all;
        return visited;
    }

    office::memory::MemoryApplication word{office::WordHostName};
    std::shared_ptr<office::memory::MemoryTextDocument> document;
};

TEST_F(WordStoryWalkTest, VisitsEveryPartInTheToolsOrder)
{
    bool whole = false;
    // 1000 is more than the 19 parts, so no stop is ever seen and the walk runs to the end.
    const QStringList visited = walk(1000, &whole);

    EXPECT_TRUE(whole);
    EXPECT_EQ(visited, (QStringList{u"main"_s, u"footnote 1"_s, u"footnote 2"_s, u"endnote"_s, u"comment"_s,
                                    // shapes outside groups first, then the members of the groups, the last group first
                                    u"box 1"_s, u"box 2"_s, u"grouped 1"_s, u"grouped 2"_s, u"inner group"_s,
                                    u"header 1"_s, u"footer 1"_s, u"first-page header 1"_s, u"first-page footer 1"_s,
                                    u"even header 1"_s, u"even footer 1"_s,
                                    // the second section has the primary header and footer only
                                    u"header 2"_s, u""_s, u"header box"_s}));
}

TEST_F(WordStoryWalkTest, EndsAfterThePartOnWhichAStopIsSeen)
{
    // These counts fall at points across the main text, the notes, the shapes and the headers. 18
    // is one short of all 19 parts, so each of these walks ends early and reports false.
    for (qsizetype stopAfter : {1, 2, 6, 12, 18}) {
        bool whole = true;
        EXPECT_EQ(walk(stopAfter, &whole).size(), stopAfter);
        EXPECT_FALSE(whole);
    }
}

TEST_F(WordStoryWalkTest, SelectsEachPartBeforeItIsVisited)
{
    QStringList selectedWhenVisited;
    walkWordStories(
        *document,
        [&](office::Story &story) {
            const auto selected = word.ActiveDocument()->ActiveWindow().selection().Range();
            // The check compares story identity, not text, so two parts with the same text can't
            // be confused.
            selectedWhenVisited.append(&selected->story() == &story ? u"selected"_s : story.Text());
        },
        [] { return false; });

    EXPECT_EQ(selectedWhenVisited.size(), 19);
    EXPECT_EQ(selectedWhenVisited.filter(u"selected"_s).size(), 19) << selectedWhenVisited.join(u", "_s).toStdString();
}

} // namespace
