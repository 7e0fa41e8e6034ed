#include "HtmlPage.h"

#include "PageBody.h"
#include "PageImageElement.h"
#include "PageMarkup.h"
#include "PageTextRange.h"
#include "office/OfficeError.h"
#include "office/RangeFollow.h"

#include "FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace office::page {

namespace {

QString displayName(const std::filesystem::path &file)
{
    return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

QString reason(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

std::filesystem::path nativeName(const QString &fullName)
{
    return std::filesystem::path(QFile::encodeName(fullName).toStdString());
}

OfficeError writeError(const std::filesystem::path &page, const std::error_code &error)
{
    return OfficeError(QStringLiteral("cannot write the page %1: %2").arg(displayName(page), reason(error)));
}

OfficeError previousVersionError(const std::filesystem::path &page, const std::filesystem::path &previous,
                                 const std::error_code &error)
{
    return OfficeError(QStringLiteral("cannot keep the previous version of the page %1 as %2: %3")
                           .arg(displayName(page), displayName(previous), reason(error)));
}

// Where the page's new bytes go: the file a link at its name points to, as
// the user keeps it there.
std::filesystem::path writtenFile(const std::filesystem::path &file)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error))
        return file;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    return error ? file : target;
}

} // namespace

// The page's file and its previous version FILE~, each ready to be replaced.
struct HtmlPage::Replacements {
    std::filesystem::path file;
    std::unique_ptr<lockedfile::FileReplacement> page;
    std::unique_ptr<lockedfile::FileReplacement> previous; // when the file exists
};

std::shared_ptr<HtmlPage> HtmlPage::open(const std::filesystem::path &file)
{
    QByteArray bytes;
    try {
        bytes = lockedfile::readFile(file);
    } catch (const std::filesystem::filesystem_error &error) {
        throw OfficeError(QStringLiteral("cannot read the page %1: %2").arg(displayName(file), reason(error.code())));
    }
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    auto page = fromBytes(bytes, displayName(absolute));
    page->fileName_ = absolute;
    return page;
}

std::shared_ptr<HtmlPage> HtmlPage::fromBytes(const QByteArray &bytes, const QString &fullName)
{
    return std::shared_ptr<HtmlPage>(new HtmlPage(bytes, fullName));
}

HtmlPage::HtmlPage(const QByteArray &bytes, QString fullName)
    : fullName_(std::move(fullName))
    , fileName_(nativeName(fullName_))
    , window_(*this)
{
    load(bytes);
}

HtmlPage::~HtmlPage() = default;

void HtmlPage::load(const QByteArray &file, const PageEncoding *decided)
{
    file_ = file;
    encoding_ = decided ? PageEncoding(file, *decided) : PageEncoding(file);
    source_ = encoding_.utf8();
    parsed_ = ParsedPage::parse(source_);
    Piece whole;
    whole.last = parsed_.unitCount();
    pieces_.assign(1, whole);
    length_ = whole.last;
    imageEdits_.clear();
    edited_ = false;
    ++generation_;
}

QString HtmlPage::Name() const
{
    return QFileInfo(fullName_).fileName();
}

QString HtmlPage::Path() const
{
    return fullName_.isEmpty() ? QString() : QFileInfo(fullName_).absolutePath();
}

std::shared_ptr<Story> HtmlPage::Body()
{
    if (!body_)
        body_ = std::make_shared<PageBody>(*this);
    return body_;
}

// --- the text and its pieces ---

QString HtmlPage::text() const
{
    const_cast<HtmlPage *>(this)->commitImageEdits();
    if (pieces_.size() == 1 && !pieces_[0].inserted && pieces_[0].last - pieces_[0].first == parsed_.unitCount())
        return parsed_.text; // as parsed: shared, not copied
    return textOf(0, length());
}

int HtmlPage::length() const
{
    const_cast<HtmlPage *>(this)->commitImageEdits();
    return length_;
}

size_t HtmlPage::lastPieceFrom(int position) const
{
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), position,
                                        [](int at, const Piece &piece) { return at < piece.start; });
    return after == pieces_.begin() ? 0 : size_t(after - pieces_.begin()) - 1;
}

QString HtmlPage::textOf(int start, int end) const
{
    const_cast<HtmlPage *>(this)->commitImageEdits();
    QString text;
    for (size_t i = lastPieceFrom(start); i < pieces_.size() && pieces_[i].start < end; ++i) {
        const Piece &piece = pieces_[i];
        const int from = std::max(start, piece.start);
        const int to = std::min(end, piece.start + piece.length());
        if (from >= to)
            continue;
        if (piece.inserted)
            text += QStringView(piece.text).mid(from - piece.start, to - from);
        else
            text += QStringView(parsed_.text).mid(piece.first + from - piece.start, to - from);
    }
    return text;
}

HtmlPage::Place HtmlPage::placeAt(int position) const
{
    if (pieces_.empty())
        return {};
    const Piece &piece = pieces_[lastPieceFrom(position)];
    if (position < piece.start || position >= piece.start + piece.length())
        return {};
    return piece.inserted ? Place{-1, &piece} : Place{piece.first + position - piece.start, nullptr};
}

CharFormat HtmlPage::formatAt(int position) const
{
    const Place place = placeAt(std::clamp(position, 0, std::max(length() - 1, 0)));
    const int format = place.unit >= 0 ? parsed_.formatOf(place.unit) : place.piece ? place.piece->format : 0;
    return parsed_.formats[size_t(format)];
}

size_t HtmlPage::split(int position, bool afterEmpty)
{
    auto at = std::lower_bound(pieces_.begin(), pieces_.end(), position,
                               [](const Piece &piece, int at) { return piece.start < at; });
    size_t i = size_t(at - pieces_.begin());
    if (i > 0 && pieces_[i - 1].start + pieces_[i - 1].length() > position) {
        Piece &piece = pieces_[i - 1];
        Piece rest = piece;
        const int offset = position - piece.start;
        if (piece.inserted) {
            rest.text = piece.text.mid(offset);
            piece.text.truncate(offset);
            rest.markup = escapedText(rest.text);
            piece.markup = escapedText(piece.text);
        } else {
            rest.first = piece.first + offset;
            piece.last = rest.first;
        }
        rest.start = position;
        pieces_.insert(pieces_.begin() + std::ptrdiff_t(i), rest);
        return i;
    }
    while (afterEmpty && i < pieces_.size() && pieces_[i].start == position && pieces_[i].length() == 0)
        ++i;
    return i;
}

std::shared_ptr<HtmlPage::Span> HtmlPage::watch(int start, int end)
{
    auto span = std::make_shared<Span>(Span{start, end});
    std::erase_if(spans_, [](const std::weak_ptr<Span> &weak) { return weak.expired(); });
    spans_.push_back(span);
    return span;
}

HtmlPage::Piece HtmlPage::placed(size_t first, size_t last, bool insertion) const
{
    // The new text goes where the first replaced character's bytes stood, or
    // right after the character before it, or before the one after it.
    Piece added;
    added.inserted = true;
    added.anchor = -1;
    const auto take = [&](int anchor, int format) {
        added.anchor = anchor;
        added.format = format;
    };
    for (size_t i = first; i < last; ++i) {
        const Piece &piece = pieces_[i];
        if (piece.inserted && added.anchor < 0)
            take(piece.anchor, piece.format);
        for (int u = piece.first; !piece.inserted && u < piece.last; ++u) {
            const PageUnit unit = parsed_.unit(u);
            if (unit.begin == PageUnit::unmapped)
                throw UnmappedText(QStringLiteral("the page's bytes of this text are not known"));
            if (unit.hasBytes() && added.anchor < 0)
                take(unit.begin, unit.format);
        }
    }
    // Text whose bytes are not known stops the search on its side: what
    // lies beyond it gives no place next to the new text.
    bool beside = false; // such text
    for (size_t i = first; i-- > 0 && added.anchor < 0 && !beside;) {
        const Piece &piece = pieces_[i];
        if (piece.inserted)
            take(piece.anchor, insertion ? piece.format : added.format);
        for (int u = piece.last; !piece.inserted && u-- > piece.first && added.anchor < 0 && !beside;) {
            const PageUnit unit = parsed_.unit(u);
            beside = unit.begin == PageUnit::unmapped;
            if (unit.hasBytes())
                take(unit.end, insertion ? unit.format : added.format);
        }
    }
    bool besideAfter = false;
    for (size_t i = last; i < pieces_.size() && added.anchor < 0 && !besideAfter; ++i) {
        const Piece &piece = pieces_[i];
        if (piece.inserted)
            take(piece.anchor, added.format);
        for (int u = piece.first; !piece.inserted && u < piece.last && added.anchor < 0 && !besideAfter; ++u) {
            const PageUnit unit = parsed_.unit(u);
            besideAfter = unit.begin == PageUnit::unmapped;
            if (unit.hasBytes())
                take(unit.begin, added.format);
        }
    }
    if (added.anchor < 0 && (beside || besideAfter))
        throw UnmappedText(QStringLiteral("the page's bytes of the text beside it are not known"));
    if (added.anchor < 0)
        added.anchor = endPlace();
    // "</" is text only at the page's end: whatever follows makes it a tag
    // or a comment, and no way of writing the new text keeps it apart.
    if (added.anchor == source_.size() && source_.endsWith("</"))
        throw UnmappedText(QStringLiteral("the page ends in \"</\": no text can be added after it"));
    return added;
}

int HtmlPage::endPlace() const
{
    if (parsed_.bodyEnd < source_.size())
        return parsed_.bodyEnd; // before the body's end tag
    // A page without one may end inside markup it leaves unfinished (a tag,
    // a comment, a script): text added at its end would be read as part of
    // it. Then the text goes before the last "<" that keeps it text. Pages
    // whose text has no bytes to stand by are small: a few parses are cheap.
    constexpr int tries = 4;
    qsizetype at = source_.size();
    for (int i = 0; i < tries && at >= 0; ++i) {
        if (readsAsText(int(at)))
            return int(at);
        at = at > 0 ? source_.lastIndexOf('<', at - 1) : -1;
    }
    throw UnmappedText(QStringLiteral("the page ends in markup it leaves unfinished: no text can be added at its end"));
}

bool HtmlPage::readsAsText(int at) const
{
    // Characters that join no reference or tag before them.
    static const QString probe = QStringLiteral("\u6728\u6728\u6728");
    const QByteArray probed = source_.left(at) + probe.toUtf8() + source_.mid(at);
    return ParsedPage::parse(probed).text.count(probe) > parsed_.text.count(probe);
}

void HtmlPage::replace(int start, int end, const QString &text, const QString &markup, Span &edited)
{
    commitImageEdits();
    const int total = length();
    start = std::clamp(start, 0, total);
    end = std::clamp(end, start, total);
    const auto splitsACharacter = [&](int at) {
        const QString around = textOf(at - 1, at + 1);
        return at > 0 && at < total && around[0].isHighSurrogate() && around[1].isLowSurrogate();
    };
    if (splitsACharacter(start) || splitsACharacter(end))
        throw OfficeError(QStringLiteral("the range splits a character"));

    const size_t first = split(start, true);
    const size_t last = start < end ? split(end, false) : first;
    Piece added = placed(first, last, start == end);
    added.text = text;
    added.markup = markup;
    added.start = start;
    pieces_.erase(pieces_.begin() + std::ptrdiff_t(first), pieces_.begin() + std::ptrdiff_t(last));
    size_t moved = first;
    if (!text.isEmpty() || !markup.isEmpty())
        pieces_.insert(pieces_.begin() + std::ptrdiff_t(moved++), added);
    // The pieces behind the edit move by its change in length (few, as
    // edits mostly go from the start of the page to its end).
    const int length = int(text.size());
    for (size_t i = moved; i < pieces_.size(); ++i)
        pieces_[i].start += length - (end - start);
    length_ += length - (end - start);

    followEdit(spans_, edited, start, end, length);
    edited.start = start;
    edited.end = start + length;
    edited_ = true;
    saved_ = false;
}

void HtmlPage::select(int start, int end)
{
    window_.pageSelection().select(start, end);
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
    if (pending())
        commit();
    std::vector<std::shared_ptr<PageImage>> images;
    for (size_t i = 0; i < parsed_.images.size(); ++i)
        images.push_back(std::make_shared<PageImageElement>(shared_from_this(), generation_, i, parsed_.images[i].alt));
    return images;
}

void HtmlPage::replaceImage(int generation, size_t index, const QString &text)
{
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
    const QByteArray current = bytes();
    const PageEncoding decided = encoding_;
    load(current, &decided);
}

// --- the file ---

QByteArray HtmlPage::bytes() const
{
    QByteArray out;
    out.reserve(file_.size());
    writeBytes([&](QByteArrayView part) { out += part; });
    return out;
}

void HtmlPage::writeBytes(const std::function<void(QByteArrayView)> &write) const
{
    struct Cut {
        int begin;
        int end;
    };
    struct Insert {
        int at;
        size_t order;
        const QString *markup;
    };
    // The units no piece keeps lie between the kept pieces, which keep their
    // order: their bytes are cut.
    std::vector<Cut> cuts;
    const auto cutUnits = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const PageUnit unit = parsed_.unit(i);
            if (!unit.hasBytes() || unit.begin == unit.end)
                continue;
            if (!cuts.empty() && cuts.back().end == unit.begin)
                cuts.back().end = unit.end;
            else
                cuts.push_back({unit.begin, unit.end});
        }
    };
    std::vector<Insert> inserts;
    int kept = 0; // the units before it are kept or cut
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece &piece = pieces_[i];
        if (piece.inserted) {
            inserts.push_back({piece.anchor, i, &piece.markup});
        } else {
            cutUnits(kept, piece.first);
            kept = piece.last;
        }
    }
    cutUnits(kept, parsed_.unitCount());
    // A page read as Big5 by guess says so once it is changed, so that the
    // edit never changes how the rest of it reads.
    static const QString declaration = QStringLiteral("<meta charset=big5>");
    if (encoding_.isGuessedBig5() && pending())
        inserts.push_back({parsed_.declarationAt, 0, &declaration});
    for (size_t i = 0; i < imageEdits_.size(); ++i) {
        const PageImageSpan &image = parsed_.images[imageEdits_[i].image];
        cuts.push_back({image.begin, image.end});
        inserts.push_back({image.begin, pieces_.size() + i, &imageEdits_[i].markup});
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.begin < b.begin; });
    std::stable_sort(inserts.begin(), inserts.end(), [](const Insert &a, const Insert &b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });

    // Copies the file's own bytes between the edits, keeping the last few
    // written for the edits to stand apart from.
    QByteArray tail;
    const auto put = [&](QByteArrayView part) {
        write(part);
        constexpr qsizetype kept = 40; // more than an unfinished reference
        if (part.size() >= kept) {
            tail = part.last(kept).toByteArray();
        } else {
            tail.append(part);
            tail = tail.right(kept);
        }
    };
    int position = 0; // in the UTF-8 text
    bool afterLoneByte = false;
    bool afterCut = false; // the page's own bytes before and after a cut meet
    const auto copyTo = [&](int to) {
        if (to <= position)
            return;
        if (std::exchange(afterCut, false))
            position += separatedFirstCharacter(position, tail, afterLoneByte, put);
        if (to <= position)
            return;
        const int from = encoding_.fileOffset(position);
        put(QByteArrayView(file_.constData() + from, encoding_.fileOffset(to) - from));
        position = to;
        afterLoneByte = encoding_.endsInLoneByte(to);
    };
    size_t cut = 0;
    size_t insert = 0;
    while (cut < cuts.size() || insert < inserts.size()) {
        if (insert < inserts.size() && (cut == cuts.size() || inserts[insert].at <= cuts[cut].begin)) {
            copyTo(inserts[insert].at);
            const QByteArray written = standingAlone(*inserts[insert].markup, tail, afterLoneByte);
            put(written);
            if (!written.isEmpty())
                afterLoneByte = false;
            ++insert;
        } else {
            copyTo(cuts[cut].begin);
            position = std::max(position, cuts[cut].end);
            afterCut = true;
            ++cut;
        }
    }
    copyTo(int(source_.size()));
}

QByteArray HtmlPage::standingAlone(const QString &markup, const QByteArray &before, bool afterLoneByte) const
{
    QByteArray encoded = encoding_.encode(markup);
    if (encoded.isEmpty()
        || !(joinsBytesBefore(before, encoded[0]) || (afterLoneByte && encoding_.pairsWithLoneByte(encoded[0]))))
        return encoded;
    // Only text starts with such a byte (markup starts with "<" or "&"): its
    // first character as a reference keeps it apart.
    const bool pair = markup.size() > 1 && markup[0].isHighSurrogate() && markup[1].isLowSurrogate();
    const char32_t first = pair ? QChar::surrogateToUcs4(markup[0], markup[1]) : markup[0].unicode();
    return numericReference(first) + encoding_.encode(markup.mid(pair ? 2 : 1));
}

int HtmlPage::separatedFirstCharacter(int position, const QByteArray &before, bool afterLoneByte,
                                      const std::function<void(QByteArrayView)> &put) const
{
    const char first = file_[encoding_.fileOffset(position)];
    if (!joinsBytesBefore(before, first) && !(afterLoneByte && encoding_.pairsWithLoneByte(first)))
        return 0;
    // Only text starts with such a byte: its first character as a reference.
    int length = 1;
    while (position + length < source_.size() && (static_cast<unsigned char>(source_[position + length]) & 0xC0) == 0x80)
        ++length;
    put(numericReference(QString::fromUtf8(source_.mid(position, length)).toUcs4().value(0)));
    return length;
}

void HtmlPage::prepareSave()
{
    if (fileName_.empty())
        throw OfficeError(QStringLiteral("the page has no file"));
    if (replacements_ && replacements_->file == fileName_)
        return;
    replacements_.reset();
    auto prepared = std::make_unique<Replacements>();
    prepared->file = fileName_;
    const std::filesystem::path written = writtenFile(fileName_);
    // What a save of the page that was killed left beside it goes first.
    lockedfile::removeLeftoverTemporaries(written);
    lockedfile::removeLeftoverTemporaries(lockedfile::previousVersionName(fileName_));
    if (::access(written.c_str(), F_OK) == 0 && ::access(written.c_str(), W_OK) != 0)
        throw writeError(fileName_, std::error_code(errno, std::generic_category()));
    try {
        prepared->page = std::make_unique<lockedfile::FileReplacement>(written);
    } catch (const std::filesystem::filesystem_error &error) {
        throw writeError(fileName_, error.code());
    }
    std::error_code missing;
    if (std::filesystem::exists(fileName_, missing)) {
        const std::filesystem::path previous = lockedfile::previousVersionName(fileName_);
        try {
            prepared->previous = std::make_unique<lockedfile::FileReplacement>(previous);
        } catch (const std::filesystem::filesystem_error &error) {
            throw previousVersionError(fileName_, previous, error.code());
        }
    }
    replacements_ = std::move(prepared);
}

void HtmlPage::Save()
{
    prepareSave();
    const std::unique_ptr<Replacements> prepared = std::move(replacements_);
    if (prepared->previous) {
        try {
            lockedfile::keepReplacedVersion(fileName_, *prepared->previous);
        } catch (const std::filesystem::filesystem_error &error) {
            throw previousVersionError(fileName_, prepared->previous->file(), error.code());
        }
    }
    try {
        prepared->page->commit([this](const lockedfile::FileReplacement::Writer &write) { writeBytes(write); });
    } catch (const std::filesystem::filesystem_error &error) {
        throw writeError(fileName_, error.code());
    }
    saved_ = true;
}

void HtmlPage::SaveAs(const QString &fullName, const QString &)
{
    const std::filesystem::path before = fileName_;
    fileName_ = std::filesystem::absolute(nativeName(fullName));
    try {
        Save();
    } catch (const OfficeError &) {
        fileName_ = before;
        throw;
    }
    fullName_ = displayName(fileName_);
}

} // namespace office::page
