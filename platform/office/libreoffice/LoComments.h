#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "office/CharFormat.h"

#include <QString>
#include <rtl/ustring.hxx>

#include <vector>

namespace office::libreoffice {

// One edit of a comment's text, over [start, start + length) of the text as
// the edits before it left it: that span becomes `text` (when `replaces`),
// then takes the font `fontName` (Western and Asian) when one is given.
struct CommentEdit {
    int start = 0;
    int length = 0;
    bool replaces = true;
    QString text;
    QString fontName;
};

// The edits of one comment: the comment at `index` of the document's
// comments (commentFields), which still reads `before`.
struct CommentRewrite {
    int index = 0;
    QString before;
    std::vector<CommentEdit> edits;
};

// The comments (annotation fields) of a Writer document, in the order of its
// text fields.
std::vector<css::uno::Reference<css::beans::XPropertySet>> commentFields(const css::uno::Reference<css::frame::XModel>& document);

// A comment's text as plain text, paragraphs ending in "\n" but the last.
QString commentText(const css::uno::Reference<css::beans::XPropertySet>& field);

// The format of each character of the comment's text (commentText), read
// as the body's formats are; a paragraph's end takes the format of the
// character before it.
std::vector<CharFormat> commentFormats(const css::uno::Reference<css::beans::XPropertySet>& field);

// The formats of a comment's characters after the edit (`formats` as the
// text read before it): new text takes the format of the first character it
// replaces (of the one before, when it replaces none), as in the comment
// written.
void applyEdit(std::vector<CharFormat>& formats, const CommentEdit& edit);

// Writes the edits into the comments. Writer keeps no edit made in an
// existing comment (through its text every edit is lost, through its content
// every format goes), so each comment with edits is made anew: a new comment
// takes the old one's text with its paragraphs and formats, the edits, its
// author, initials, date and state, and the old one's anchor; then the old
// one goes. A comment that no longer reads as it did is left as it is.
// In the office this is the work of one call (the extension's comment
// writer); every reference to the new comments is released on return, since
// an office that ends while one is held aborts.
void rewriteComments(const css::uno::Reference<css::frame::XModel>& document, const std::vector<CommentRewrite>& rewrites);

// The rewrites as a list of strings, the form they cross a bridge in, and back.
css::uno::Sequence<rtl::OUString> commentRewriteStrings(const std::vector<CommentRewrite>& rewrites);
std::vector<CommentRewrite> commentRewritesOf(const css::uno::Sequence<rtl::OUString>& strings);

// The implementation name of the comment writer an extension of ours
// installs into the office: a job whose arguments are the document
// ("Document") and the rewrites as strings ("Rewrites").
inline constexpr char CommentWriterName[] = "vnd.glyphkeep.office.CommentWriter";

// Writes the rewrites through the comment writer of an office that has it
// (one call), else here.
void writeComments(const css::uno::Reference<css::uno::XComponentContext>& context,
                   const css::uno::Reference<css::frame::XModel>& document, const std::vector<CommentRewrite>& rewrites);

} // namespace office::libreoffice
