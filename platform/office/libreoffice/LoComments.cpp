/*
 * Finds a Writer document's comment fields, reads their text and character formats, and writes
 * back the edits that a comment story recorded. Writing makes each edited comment anew: rewrite
 * copies the old text into a new annotation and replays the edits through writeEdit. It keeps the
 * old author, initials, date and resolved state, inserts the new comment at the old anchor and
 * disposes of the old one. applyEdit replays the same edits on a format list, so a story's formats
 * match what writeEdit will produce. Rewrites can be flattened to strings and back for a job
 * service found by name; without that service, writeComments rewrites them here.
 */
#include "LoComments.h"

#include "CharFormatValues.h"
#include "Uno.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCopy.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>

#include <QScopeGuard>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

namespace {

constexpr char AnnotationService[] = "com.sun.star.text.textfield.Annotation";
// What a rewritten comment keeps of the old one, besides its text and anchor.
constexpr const char* KeptProperties[] = {"Author", "Initials", "DateTimeValue", "Resolved"};

uno::Reference<text::XText> textOf(const uno::Reference<beans::XPropertySet>& field)
{
    // A comment's text is its TextRange property; UNO_QUERY_THROW throws for a field without one.
    return uno::Reference<text::XText>(field->getPropertyValue("TextRange"), uno::UNO_QUERY_THROW);
}

// A cursor of the comment's text over [start, start + length).
uno::Reference<text::XTextCursor> cursorOver(const uno::Reference<text::XText>& text, int start, int length)
{
    auto cursor = text->createTextCursor();
    cursor->gotoStart(false);
    // goRight counts characters from the comment's start; start and length are cast to sal_Int16,
    // so offsets must stay within its range.
    cursor->goRight(sal_Int16(start), false);
    cursor->goRight(sal_Int16(length), true);
    return cursor;
}

// New text takes the format of the first character it replaces (of the one
// before it, when it replaces none): written after that character, which
// then goes. Written over a selection it would take the format of the
// character after.
void writeEdit(const uno::Reference<text::XText>& text, const CommentEdit& edit)
{
    int length = edit.length;
    if (edit.replaces) {
        const rtl::OUString written = toOUString(edit.text);
        if (length == 0) {
            cursorOver(text, edit.start, 0)->setString(written);
        } else {
            // Replacing 3 characters at 5 with xy: characters 6 and 7 go, xy is written after 5,
            // then 5 goes, leaving xy at 5 in the format of 5.
            cursorOver(text, edit.start + 1, length - 1)->setString({});
            cursorOver(text, edit.start + 1, 0)->setString(written);
            cursorOver(text, edit.start, 1)->setString({});
        }
        // The length afterwards is the new text's, so a font given with the replace covers what
        // was written.
        length = int(edit.text.size());
    }
    if (edit.fontName.isEmpty())
        return;
    const uno::Reference<beans::XPropertySet> written(cursorOver(text, edit.start, length), uno::UNO_QUERY_THROW);
    const uno::Any font(toOUString(edit.fontName));
    written->setPropertyValue("CharFontName", font);
    written->setPropertyValue("CharFontNameAsian", font);
}

// The old comment made anew with the edits, at its place; the old one goes.
void rewrite(const uno::Reference<frame::XModel>& document, const uno::Reference<beans::XPropertySet>& old,
             const std::vector<CommentEdit>& edits)
{
    // A new annotation from the document's factory, not in the text until it is inserted below.
    const uno::Reference<beans::XPropertySet> made(
        uno::Reference<lang::XMultiServiceFactory>(document, uno::UNO_QUERY_THROW)->createInstance(AnnotationService),
        uno::UNO_QUERY_THROW);
    const auto text = textOf(made);
    // The old comment's text is copied first, so the edits apply at the same positions they were
    // recorded against.
    uno::Reference<text::XTextCopy>(text, uno::UNO_QUERY_THROW)
        ->copyText(uno::Reference<text::XTextCopy>(textOf(old), uno::UNO_QUERY_THROW));
    for (const CommentEdit& edit : edits)
        writeEdit(text, edit);
    const auto oldInfo = old->getPropertySetInfo();
    const auto madeInfo = made->getPropertySetInfo();
    for (const char* name : KeptProperties) {
        const rtl::OUString property = rtl::OUString::createFromAscii(name);
        // A property is carried over only if both comments have it.
        if (oldInfo->hasPropertyByName(property) && madeInfo->hasPropertyByName(property))
            made->setPropertyValue(property, old->getPropertyValue(property));
    }

    // The new comment takes the old one's anchor through a cursor across it
    // (Writer refuses the anchor itself), and its mark goes where the old
    // one's is: before it for a comment at a place, whose anchor is its
    // mark; right after it for a comment over text, whose anchor ends after
    // its mark. Comments at one place (a reply beside the comment it
    // answers) so keep their order.
    const uno::Reference<text::XTextContent> oldContent(old, uno::UNO_QUERY_THROW);
    const auto anchor = oldContent->getAnchor();
    const auto anchorText = anchor->getText();
    const auto cursor = anchorText->createTextCursorByRange(anchor->getStart());
    if (!anchor->getString().isEmpty())
        cursor->gotoRange(anchor->getEnd(), true);
    anchorText->insertTextContent(uno::Reference<text::XTextRange>(cursor, uno::UNO_QUERY_THROW),
                                  uno::Reference<text::XTextContent>(made, uno::UNO_QUERY_THROW), true);
    // The old comment goes only after the new one holds its anchor.
    uno::Reference<lang::XComponent>(old, uno::UNO_QUERY_THROW)->dispose();
}

} // namespace

std::vector<uno::Reference<beans::XPropertySet>> commentFields(const uno::Reference<frame::XModel>& document)
{
    std::vector<uno::Reference<beans::XPropertySet>> fields;
    // Every text field is enumerated, and only those that support the annotation service are kept,
    // in enumeration order, which the rewrites' indexes refer to.
    const auto all = uno::Reference<text::XTextFieldsSupplier>(document, uno::UNO_QUERY_THROW)->getTextFields()->createEnumeration();
    while (all->hasMoreElements()) {
        const uno::Reference<lang::XServiceInfo> field(all->nextElement(), uno::UNO_QUERY);
        if (field.is() && field->supportsService(AnnotationService))
            fields.emplace_back(field, uno::UNO_QUERY_THROW);
    }
    return fields;
}

QString commentText(const uno::Reference<beans::XPropertySet>& field)
{
    rtl::OUString content;
    field->getPropertyValue("Content") >>= content;
    return toQString(content);
}

std::vector<CharFormat> commentFormats(const uno::Reference<beans::XPropertySet>& field)
{
    std::vector<CharFormat> formats;
    const auto names = charFormatProperties();
    const auto paragraphs = uno::Reference<container::XEnumerationAccess>(textOf(field), uno::UNO_QUERY_THROW)->createEnumeration();
    // Each paragraph after the first adds one format for the break between paragraphs, copied from
    // the character before it: paragraphs of 3 and 2 characters give 3 + 1 + 2 = 6 formats.
    for (bool first = true; paragraphs->hasMoreElements(); first = false) {
        if (!first)
            formats.push_back(formats.empty() ? CharFormat{} : formats.back());
        const uno::Reference<container::XEnumerationAccess> paragraph(paragraphs->nextElement(), uno::UNO_QUERY);
        // An element without portions adds no formats, but its break was already counted.
        if (!paragraph.is())
            continue;
        const auto portions = paragraph->createEnumeration();
        while (portions->hasMoreElements()) {
            const uno::Reference<text::XTextRange> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
            // Every character of a portion takes the portion's one format.
            formats.insert(formats.end(), portion->getString().getLength(),
                           charFormatOf(readCharFormatValues(portion, names, true)));
        }
    }
    return formats;
}

void applyEdit(std::vector<CharFormat>& formats, const CommentEdit& edit)
{
    const int size = int(formats.size());
    // Bounds are clamped to the list, as the story clamps them to its text.
    const int start = std::clamp(edit.start, 0, size);
    int end = std::clamp(edit.start + edit.length, start, size);
    if (edit.replaces) {
        // Formats A B C with the one character at 1 replaced by xyz become A B B B C. An insert
        // into an empty list takes the default.
        const CharFormat taken = start < end ? formats[start] : start > 0 ? formats[start - 1] : CharFormat{};
        formats.erase(formats.begin() + start, formats.begin() + end);
        formats.insert(formats.begin() + start, edit.text.size(), taken);
        end = start + int(edit.text.size());
    }
    if (!edit.fontName.isEmpty())
        for (int i = start; i < end; ++i)
            formats[i].fontName = edit.fontName;
}

void rewriteComments(const uno::Reference<frame::XModel>& document, const std::vector<CommentRewrite>& rewrites)
{
    // A comment removed while the document's undo is locked (a run's copy)
    // leaves an empty comment behind in the document's Word file: the
    // rewrite is recorded.
    const uno::Reference<document::XUndoManagerSupplier> undoSupplier(document, uno::UNO_QUERY);
    const auto undo = undoSupplier.is() ? undoSupplier->getUndoManager() : nullptr;
    const bool locked = undo.is() && undo->isLocked();
    // Unlocked only for the rewrite; the scope guard locks it again on every exit, exceptions
    // included.
    if (locked)
        undo->unlock();
    const auto relock = qScopeGuard([&] {
        if (locked)
            undo->lock();
    });
    // Fields are listed once, before any comment is made anew, so indexes refer to the order the
    // comments were read in.
    const auto fields = commentFields(document);
    std::vector<bool> done(fields.size());
    for (const CommentRewrite& comment : rewrites) {
        // A rewrite is skipped when its index is out of range, when its comment was already
        // rewritten in this call, or when the comment's text no longer equals the text the edits
        // were made on.
        if (comment.index < 0 || comment.index >= int(fields.size()) || done[comment.index]
            || commentText(fields[comment.index]) != comment.before)
            continue;
        rewrite(document, fields[comment.index], comment.edits);
        done[comment.index] = true;
    }
}

uno::Sequence<rtl::OUString> commentRewriteStrings(const std::vector<CommentRewrite>& rewrites)
{
    std::vector<rtl::OUString> strings;
    for (const CommentRewrite& comment : rewrites) {
        // Flattened as index, before and edit count, then five strings per edit: start, length, 1
        // or 0 for replaces, text and font name. One rewrite with two edits takes 3 + 10 = 13
        // strings.
        strings.push_back(rtl::OUString::number(comment.index));
        strings.push_back(toOUString(comment.before));
        strings.push_back(rtl::OUString::number(sal_Int32(comment.edits.size())));
        for (const CommentEdit& edit : comment.edits) {
            strings.push_back(rtl::OUString::number(edit.start));
            strings.push_back(rtl::OUString::number(edit.length));
            strings.push_back(rtl::OUString::number(edit.replaces ? 1 : 0));
            strings.push_back(toOUString(edit.text));
            strings.push_back(toOUString(edit.fontName));
        }
    }
    return uno::Sequence<rtl::OUString>(strings.data(), sal_Int32(strings.size()));
}

std::vector<CommentRewrite> commentRewritesOf(const uno::Sequence<rtl::OUString>& strings)
{
    std::vector<CommentRewrite> rewrites;
    sal_Int32 at = 0;
    const auto take = [&] { return at < strings.getLength() ? toQString(strings[at++]) : QString(); };
    // A rewrite needs its three leading strings, and an edit is read only while five strings
    // remain, so a sequence cut short gives fewer edits. Numbers that do not parse become 0.
    while (at + 3 <= strings.getLength()) {
        CommentRewrite& comment = rewrites.emplace_back();
        comment.index = take().toInt();
        comment.before = take();
        const int count = take().toInt();
        for (int i = 0; i < count && at + 5 <= strings.getLength(); ++i) {
            CommentEdit& edit = comment.edits.emplace_back();
            edit.start = take().toInt();
            edit.length = take().toInt();
            // Only the string 1 counts as replacing.
            edit.replaces = take() == u'1';
            edit.text = take();
            edit.fontName = take();
        }
    }
    return rewrites;
}

void writeComments(const uno::Reference<uno::XComponentContext>& context, const uno::Reference<frame::XModel>& document,
                   const std::vector<CommentRewrite>& rewrites)
{
    // The writer job is created by name from the service manager; when no such service exists, the
    // comments are rewritten here, in this process.
    const uno::Reference<task::XJob> writer(
        context->getServiceManager()->createInstanceWithContext(rtl::OUString::createFromAscii(CommentWriterName), context),
        uno::UNO_QUERY);
    if (!writer.is())
        return rewriteComments(document, rewrites);
    uno::Sequence<beans::NamedValue> arguments(2);
    arguments[0] = beans::NamedValue("Document", uno::Any(document));
    arguments[1] = beans::NamedValue("Rewrites", uno::Any(commentRewriteStrings(rewrites)));
    writer->execute(arguments);
}

} // namespace office::libreoffice
