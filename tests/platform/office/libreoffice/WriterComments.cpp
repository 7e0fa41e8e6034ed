/*
 * Makes and reads Writer comments (annotation text fields) as a user sees them, for tests that
 * compare comments before and after the office layer writes or saves them. addComment takes an
 * annotation from the document's factory and sets its author and initials. It fills the
 * annotation's own text one paragraph at a time and marks bold and font ranges in that text with
 * cursors. Only then is the annotation inserted over its range of the body. commentsSeen goes the
 * other way: for each comment field it reads the text, author, initials and anchor, and it
 * collects the bold characters by stepping a cursor over one character at a time.
 */
#include "WriterComments.h"

#include "LoComments.h"
#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <QStringList>

#include <ostream>

using namespace css;
using office::libreoffice::toOUString;
using office::libreoffice::toQString;

namespace {

// Both the written bold and the bold that is read use this weight; a character read at this weight
// or more counts as bold.
constexpr float BoldWeight = 150.0f; // css::awt::FontWeight::BOLD

// Reads a string property by name; a value that is not a string leaves the result empty.
QString stringOf(const uno::Reference<beans::XPropertySet>& properties, const char* name)
{
    rtl::OUString value;
    properties->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return toQString(value);
}

} // namespace

// gtest's printing hook, so a failed comparison of comments shows each field instead of raw bytes.
void PrintTo(const SeenComment& comment, std::ostream* out)
{
    *out << "{text \"" << comment.text.toStdString() << "\", bold \"" << comment.bold.toStdString() << "\", by "
         << comment.author.toStdString() << " (" << comment.initials.toStdString() << "), over \""
         << comment.anchor.toStdString() << "\"}";
}

void addComment(const uno::Reference<frame::XModel>& writer, int start, int length, const QString& text, int boldStart,
                int boldEnd, const QString& author, const QString& initials, const CommentFont& font)
{
    const uno::Reference<beans::XPropertySet> comment(
        uno::Reference<lang::XMultiServiceFactory>(writer, uno::UNO_QUERY_THROW)
            ->createInstance("com.sun.star.text.textfield.Annotation"),
        uno::UNO_QUERY_THROW);
    comment->setPropertyValue("Author", uno::Any(toOUString(author)));
    comment->setPropertyValue("Initials", uno::Any(toOUString(initials)));
    // The comment's own text is reached through its TextRange property and is filled before the
    // comment goes into the body.
    const uno::Reference<text::XText> inside(comment->getPropertyValue("TextRange"), uno::UNO_QUERY_THROW);
    // Each "\n" becomes a paragraph break: "評\n粗體" gives the paragraphs 評 and 粗體, with one break
    // inserted before the second.
    const QStringList paragraphs = text.split(u'\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            inside->insertControlCharacter(inside->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
        inside->insertString(inside->getEnd(), toOUString(paragraphs[i]), false);
    }
    // Selects characters [from, to) of the comment's text by stepping from its start. A paragraph
    // break takes one step, so positions match `text` with "\n" counted as one: bold over [2, 4)
    // of "評\n粗體" selects 粗體.
    const auto over = [&](int from, int to) {
        auto cursor = inside->createTextCursor();
        cursor->gotoStart(false);
        cursor->goRight(sal_Int16(from), false);
        cursor->goRight(sal_Int16(to - from), true);
        return uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW);
    };
    // Only a range that is not empty is set bold; boldStart 0 with boldEnd 0 leaves the comment
    // plain.
    if (boldEnd > boldStart) {
        // as the office's bold button sets it, for Western and Asian text
        const auto bold = over(boldStart, boldEnd);
        bold->setPropertyValue("CharWeight", uno::Any(BoldWeight));
        bold->setPropertyValue("CharWeightAsian", uno::Any(BoldWeight));
    }
    // The default CommentFont{} has start equal to end, so no font is set unless a range is given.
    if (font.end > font.start) {
        const auto set = over(font.start, font.end);
        for (const char* property : {"CharFontName", "CharFontNameAsian"})
            set->setPropertyValue(rtl::OUString::createFromAscii(property), uno::Any(toOUString(font.name)));
    }
    // The anchor range is found in the body the same way, by stepping from the start of the body
    // text.
    const auto body = uno::Reference<text::XTextDocument>(writer, uno::UNO_QUERY_THROW)->getText();
    auto at = body->createTextCursor();
    at->gotoStart(false);
    at->goRight(sal_Int16(start), false);
    at->goRight(sal_Int16(length), true);
    // Absorb is true only when the range is not empty. The comment then spans the selected text,
    // which the tests expect to stay in place; with length 0 the comment is a point at `start`.
    body->insertTextContent(uno::Reference<text::XTextRange>(at, uno::UNO_QUERY_THROW),
                            uno::Reference<text::XTextContent>(comment, uno::UNO_QUERY_THROW), length > 0);
}

std::vector<SeenComment> commentsSeen(const uno::Reference<frame::XModel>& writer)
{
    std::vector<SeenComment> seen;
    for (const auto& field : office::libreoffice::commentFields(writer)) {
        SeenComment& comment = seen.emplace_back();
        comment.text = office::libreoffice::commentText(field);
        comment.author = stringOf(field, "Author");
        comment.initials = stringOf(field, "Initials");
        // The body text the anchor covers; it is empty for a comment at a point.
        comment.anchor = toQString(uno::Reference<text::XTextContent>(field, uno::UNO_QUERY_THROW)->getAnchor()->getString());
        const uno::Reference<text::XText> inside(field->getPropertyValue("TextRange"), uno::UNO_QUERY_THROW);
        auto cursor = inside->createTextCursor();
        cursor->gotoStart(false);
        // Each pass selects the next character, reads it and then collapses to its end, so every
        // character is read alone; goRight returns false at the end of the text, which ends the
        // loop.
        while (cursor->goRight(1, true)) {
            float weight = 0;
            // Only the Asian weight is read. A selected paragraph break is skipped by the "\n"
            // check, so bold over "評\n粗體" from 2 on reads "粗體".
            uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)->getPropertyValue("CharWeightAsian") >>= weight;
            if (const QString character = toQString(cursor->getString()); weight >= BoldWeight && character != u"\n")
                comment.bold += character;
            cursor->collapseToEnd();
        }
    }
    return seen;
}
