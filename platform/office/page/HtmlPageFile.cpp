/*
 * Opens a page's file, rebuilds its bytes from the file's own bytes and the edits made to its
 * text, and saves them. `writeBytes` gathers cuts (the bytes of parsed units that no kept piece
 * covers, and replaced image spans) and inserts (inserted pieces, image markup and sometimes a
 * charset declaration). It sorts both and streams the file's bytes between them, writing a
 * character as a numeric reference where it would run into the bytes before it. `prepareSave`
 * builds the replacements for the current `fileName_` and keeps them while that name stays the
 * same. `Save` uses them up: it keeps the previous version first, then commits the new bytes.
 * `SaveAs` switches `fileName_` and puts the old name back if `Save` throws.
 */
#include "HtmlPage.h"

#include "PageMarkup.h"
#include "office/OfficeError.h"

#include "FileReplacement.h"

#include <QFile>

#include <algorithm>
#include <unistd.h>
#include <utility>

// The file of a page: opening it, making its bytes from the edits, and
// saving them.

namespace office::page {

namespace {

QString displayName(const std::filesystem::path &file)
{
    // Turns the path's native bytes back into a QString with Qt's file-name decoding, the reverse
    // of `nativeName`.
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
    // If the check itself fails, `is_symlink` returns false and the name is used as it stands.
    if (!std::filesystem::is_symlink(file, error))
        return file;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    // `canonical` follows the whole chain of links; if that fails, for example on a dangling link,
    // the new bytes go to the link's own name.
    return error ? file : target;
}

} // namespace

// The page's file and its previous version FILE~, each ready to be replaced.
struct HtmlPage::Replacements {
    // The name these replacements were made for; `prepareSave` compares it with `fileName_` to
    // decide whether they can be reused.
    std::filesystem::path file;
    std::unique_ptr<lockedfile::FileReplacement> page;
    std::unique_ptr<lockedfile::FileReplacement> previous; // when the file exists
};

std::shared_ptr<HtmlPage> HtmlPage::open(const std::filesystem::path &file)
{
    QByteArray bytes;
    try {
        // Only `filesystem_error` is turned into an `OfficeError` that names the page; other
        // exceptions pass through unchanged.
        bytes = lockedfile::readFile(file);
    } catch (const std::filesystem::filesystem_error &error) {
        throw OfficeError(QStringLiteral("cannot read the page %1: %2").arg(displayName(file), reason(error.code())));
    }
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    auto page = fromBytes(bytes, displayName(absolute));
    // Replaces the name the constructor derived from the display name with the absolute native
    // path itself.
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

QByteArray HtmlPage::bytes() const
{
    QByteArray out;
    // The original file's size is a guess at the output's size, since most bytes are copied
    // unchanged.
    out.reserve(file_.size());
    writeBytes([&](QByteArrayView part) { out += part; });
    return out;
}

void HtmlPage::writeBytes(const std::function<void(QByteArrayView)> &write) const
{
    // Offsets are in the UTF-8 text (`source_`); `copyTo` maps them to file offsets.
    struct Cut {
        int begin;
        int end;
    };
    struct Insert {
        int at;
        size_t order; // at one place: the declaration, the inserted pieces, the images
        const QString *markup;
    };
    // The units no piece keeps lie between the kept pieces, which keep their
    // order: their bytes are cut.
    std::vector<Cut> cuts;
    // Merges touching ranges: units at [10,12) and [12,15) become one cut [10,15). Units without
    // bytes, or with empty ranges, are skipped, so they do not break a run.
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
            // An order of 1 + i sorts inserted pieces after the declaration (order 0) and in piece
            // order when they share a place.
            inserts.push_back({piece.anchor, 1 + i, &piece.markup});
        } else {
            // Units between the end of the last kept piece and the start of this one are cut.
            cutUnits(kept, piece.first);
            kept = piece.last;
        }
    }
    // Units after the last kept piece are cut as well.
    cutUnits(kept, parsed_.unitCount());
    for (size_t i = 0; i < imageEdits_.size(); ++i) {
        const PageImageSpan &image = parsed_.images[imageEdits_[i].image];
        cuts.push_back({image.begin, image.end});
        // An edited image loses its span and gets its new markup at the span's start, ordered
        // after every piece at the same place.
        inserts.push_back({image.begin, 1 + pieces_.size() + i, &imageEdits_[i].markup});
    }
    // Cuts from units come in text order, but image cuts are appended after them, so they are
    // sorted here.
    std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.begin < b.begin; });
    const QString declaration = encoding_.declaration();
    if (pending()) {
        // With no edits, the first edit falls at the text's end.
        int firstEdit = cuts.empty() ? int(source_.size()) : cuts.front().begin;
        for (const Insert &insert : inserts)
            firstEdit = std::min(firstEdit, insert.at);
        if (const std::optional<int> at = declarationPlace(firstEdit))
            inserts.push_back({*at, 0, &declaration});
    }
    // Sorts by place, then by order: at offset 0, the declaration comes before an inserted piece.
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
            // With 30 bytes kept and a part of 20 bytes, 50 bytes result and only the last 40 are
            // kept.
            tail = tail.right(kept);
        }
    };
    int position = 0; // in the UTF-8 text
    // Whether the copied bytes end in a lone byte of 0x80 or more, which a following byte could
    // pair with.
    bool afterLoneByte = false;
    bool afterCut = false; // the page's own bytes before and after a cut meet
    const auto copyTo = [&](int to) {
        if (to <= position)
            return;
        // After a cut, the file's bytes that follow may join the tail written before the cut; the
        // first character may then be written as a reference, moving `position` past it.
        if (std::exchange(afterCut, false))
            position += separatedFirstCharacter(position, tail, afterLoneByte, put);
        // The reference may already have covered everything up to `to`.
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
        // On a tie, the insert goes before the cut, so image markup comes ahead of the removed
        // span that starts at the same place.
        if (insert < inserts.size() && (cut == cuts.size() || inserts[insert].at <= cuts[cut].begin)) {
            copyTo(inserts[insert].at);
            // The tail is checked again because the insert follows whatever was just copied.
            const QByteArray written = standingAlone(*inserts[insert].markup, tail, afterLoneByte);
            put(written);
            if (!written.isEmpty())
                afterLoneByte = false;
            ++insert;
        } else {
            copyTo(cuts[cut].begin);
            // `max` keeps a cut that starts inside an earlier one from moving `position` back.
            position = std::max(position, cuts[cut].end);
            afterCut = true;
            ++cut;
        }
    }
    // Copies whatever follows the last edit.
    copyTo(int(source_.size()));
}

std::optional<int> HtmlPage::declarationPlace(int firstEdit) const
{
    // With a guessed encoding, the declaration goes where the page's parse expects one, but only
    // if the first edit does not come before that place and the declaration ends inside
    // `declarationWindow`, where `declarationOf` will find it on the next read; otherwise it goes
    // at offset 0.
    if (encoding_.isGuessed()) {
        const bool seen = firstEdit >= parsed_.declarationAt
            && encoding_.fileOffset(parsed_.declarationAt) + encoding_.declaration().size()
                <= PageEncoding::declarationWindow;
        return seen ? parsed_.declarationAt : 0;
    }
    // With a declared charset, a new declaration is written at the start only when an edit lands
    // before the end of the declared name; otherwise none is written.
    if (encoding_.fileOffset(firstEdit) < encoding_.declarationEnd())
        return 0;
    return std::nullopt;
}

QByteArray HtmlPage::standingAlone(const QString &markup, const QByteArray &before, bool afterLoneByte) const
{
    QByteArray encoded = encoding_.encode(markup);
    // Encoded markup is returned unchanged unless its first byte would join the bytes written
    // before it or pair with a preceding lone byte.
    if (encoded.isEmpty()
        || !(joinsBytesBefore(before, encoded[0]) || (afterLoneByte && encoding_.pairsWithLoneByte(encoded[0]))))
        return encoded;
    // Only text starts with such a byte (markup starts with "<" or "&"): its
    // first character as a reference keeps it apart.
    const bool pair = markup.size() > 1 && markup[0].isHighSurrogate() && markup[1].isLowSurrogate();
    // A surrogate pair gives one code point, and both of its QChars are skipped from the rest.
    const char32_t first = pair ? QChar::surrogateToUcs4(markup[0], markup[1]) : markup[0].unicode();
    return numericReference(first) + encoding_.encode(markup.mid(pair ? 2 : 1));
}

int HtmlPage::separatedFirstCharacter(int position, const QByteArray &before, bool afterLoneByte,
                                      const std::function<void(QByteArrayView)> &put) const
{
    // Looks at the file's first byte at `position`, the byte that would follow the tail.
    const char first = file_[encoding_.fileOffset(position)];
    if (!joinsBytesBefore(before, first) && !(afterLoneByte && encoding_.pairsWithLoneByte(first)))
        return 0;
    // Only text starts with such a byte: its first character as a reference.
    int length = 1;
    // Counts the UTF-8 continuation bytes after the lead byte: a lead byte with two continuation
    // bytes gives a length of 3.
    while (position + length < source_.size() && (static_cast<unsigned char>(source_[position + length]) & 0xC0) == 0x80)
        ++length;
    put(numericReference(QString::fromUtf8(source_.mid(position, length)).toUcs4().value(0)));
    // The returned length is in UTF-8 text, and `copyTo` adds it to `position`.
    return length;
}

void HtmlPage::prepareSave()
{
    if (fileName_.empty())
        throw OfficeError(QStringLiteral("the page has no file"));
    // Replacements made for this same name are reused.
    if (replacements_ && replacements_->file == fileName_)
        return;
    // Dropped before new ones are built, so a failure below leaves nothing prepared.
    replacements_.reset();
    auto prepared = std::make_unique<Replacements>();
    prepared->file = fileName_;
    const std::filesystem::path written = writtenFile(fileName_);
    // What a save of the page that was killed left beside it goes first.
    lockedfile::removeLeftoverTemporaries(written);
    lockedfile::removeLeftoverTemporaries(lockedfile::previousVersionName(fileName_));
    // A file that exists but cannot be written fails here, with the error number `access` set.
    if (::access(written.c_str(), F_OK) == 0 && ::access(written.c_str(), W_OK) != 0)
        throw writeError(fileName_, std::error_code(errno, std::generic_category()));
    try {
        prepared->page = std::make_unique<lockedfile::FileReplacement>(written);
    } catch (const std::filesystem::filesystem_error &error) {
        throw writeError(fileName_, error.code());
    }
    std::error_code missing;
    // A previous version is kept only when the page's file exists; if the check fails, `exists`
    // returns false.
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
    // Moved out, so each prepared set serves one save and the next save prepares again, even after
    // a failure below.
    const std::unique_ptr<Replacements> prepared = std::move(replacements_);
    if (prepared->previous) {
        try {
            // The previous version is kept before the new bytes are committed.
            lockedfile::keepReplacedVersion(fileName_, *prepared->previous);
        } catch (const std::filesystem::filesystem_error &error) {
            throw previousVersionError(fileName_, prepared->previous->file(), error.code());
        }
    }
    try {
        // `writeBytes` streams the page's bytes straight into the replacement's writer.
        prepared->page->commit([this](const lockedfile::FileReplacement::Writer &write) { writeBytes(write); });
    } catch (const std::filesystem::filesystem_error &error) {
        throw writeError(fileName_, error.code());
    }
    saved_ = true;
}

void HtmlPage::SaveAs(const QString &fullName, const QString &)
{
    const std::filesystem::path before = fileName_;
    // Made absolute, like the name `open` stores.
    fileName_ = std::filesystem::absolute(nativeName(fullName));
    try {
        Save();
    } catch (const OfficeError &) {
        // Puts the old name back so the page still refers to its previous file.
        fileName_ = before;
        throw;
    }
    // The display name changes only after the save has succeeded.
    fullName_ = displayName(fileName_);
}

} // namespace office::page
