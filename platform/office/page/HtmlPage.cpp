/*
 * Loading decodes the bytes to UTF-8, parses them and resets the edit pieces to one piece spanning
 * the whole parsed text. Image edits are queued and, like text edits, applied by a commit, which
 * reloads the page's current bytes while keeping its encoding. Each load increases a generation
 * number, so image handles made before it are refused.
 */
#include "HtmlPage.h"

#include "PageBody.h"
#include "PageImageElement.h"
#include "PageMarkup.h"
#include "PageTextRange.h"
#include "office/OfficeError.h"

#include <QFileInfo>

// The page as its host shows it: its names, its body and its images. Its
// text and the pieces that keep its edits are in HtmlPageText.cpp, its file
// in HtmlPageFile.cpp.

namespace office::page {

void HtmlPage::load(const QByteArray &file, const PageEncoding *decided)
{
    file_ = file;
    // When given, the encoding already decided is kept, so parsing edited bytes again does not
    // decide it afresh.
    encoding_ = decided ? PageEncoding(file, *decided) : PageEncoding(file);
    source_ = encoding_.utf8();
    parsed_ = ParsedPage::parse(source_);
    Piece whole;
    whole.last = parsed_.unitCount();
    pieces_.assign(1, whole);
    length_ = whole.last;
    imageEdits_.clear();
    edited_ = false;
    // Makes image handles created before this load stale.
    ++generation_;
}

QString HtmlPage::Name() const
{
    return QFileInfo(fullName_).fileName();
}

QString HtmlPage::Path() const
{
    // Empty for a page with no file name, instead of a directory worked out from an empty path.
    return fullName_.isEmpty() ? QString() : QFileInfo(fullName_).absolutePath();
}

std::shared_ptr<Story> HtmlPage::Body()
{
    if (!body_)
        body_ = std::make_shared<PageBody>(*this);
    return body_;
}

// --- images ---

void HtmlPage::ReplaceByImage(TextRange &at, const ImageElement &image)
{
    auto *range = dynamic_cast<PageTextRange *>(&at);
    if (!range)
        throw OfficeError(QStringLiteral("the range is not of this page"));
    replace(at.Start(), at.End(), QString(), imageMarkup(image), range->edited());
}

std::vector<std::shared_ptr<PageImage>> HtmlPage::Images()
{
    // Pending text or image edits are first written into the bytes and parsed again, so the listed
    // images match the edited page.
    if (pending())
        commit();
    std::vector<std::shared_ptr<PageImage>> images;
    for (size_t i = 0; i < parsed_.images.size(); ++i)
        images.push_back(std::make_shared<PageImageElement>(shared_from_this(), generation_, i, parsed_.images[i].alt));
    return images;
}

void HtmlPage::replaceImage(int generation, size_t index, const QString &text)
{
    // A handle from before the last load, or one past the end of the image list, is refused.
    if (generation != generation_ || index >= parsed_.images.size())
        throw OfficeError(QStringLiteral("the image is no longer on the page"));
    imageEdits_.push_back({index, escapedText(text)});
    saved_ = false;
}

void HtmlPage::commitImageEdits()
{
    if (!imageEdits_.empty())
        commit();
}

void HtmlPage::commit()
{
    // The bytes are taken before load replaces the pieces they are made from.
    const QByteArray current = bytes();
    const PageEncoding decided = encoding_;
    load(current, &decided);
}

} // namespace office::page
