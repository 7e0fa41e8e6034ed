#pragma once

#include "PageEncoding.h"
#include "PageSpan.h"
#include "PageWindow.h"
#include "ParsedPage.h"
#include "office/Page.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lockedfile {
class FileReplacement;
}

namespace office::page {

class PageBody;

// A page of the page host: an HTML file read with gumbo. Its body's text is
// a story whose ranges edit the page in place: a change rewrites only the
// bytes of the characters it replaces, and every other byte of the file stays
// as it was. Text goes in as escaped text, images as quoted, escaped markup.
//
// Edits are kept as a list of pieces over the text as parsed, each with its
// place in the text (so that a thousand edits of a large page stay cheap);
// the page's bytes are made from them when it is saved, or parsed again when
// its images are asked for.
class HtmlPage : public Page, public std::enable_shared_from_this<HtmlPage> {
public:
    using Span = PageSpan;

    // Reads a page file (its name as the system gives it, whatever its
    // encoding); OfficeError naming the file and what failed when it cannot
    // be read.
    static std::shared_ptr<HtmlPage> open(const std::filesystem::path &file);
    // A page of the given bytes, with the file name it would be saved under.
    static std::shared_ptr<HtmlPage> fromBytes(const QByteArray &bytes, const QString &fullName = {});
    ~HtmlPage() override;

    QString Name() const override;
    QString Path() const override;
    QString FullName() const override { return fullName_; }
    bool Saved() const override { return saved_; }
    // Writes the page through a temporary file and a rename; the file as it
    // was before is kept beside it as FILE~, written the same way (a link
    // planted at FILE~ is replaced, never followed). A page that is a link is
    // written where the link points; a page that is not writable is not
    // written. OfficeError naming the file and what failed when it cannot be.
    void Save() override;
    void SaveAs(const QString &fullName, const QString &format = {}) override;
    QString SaveFormat() const override { return QStringLiteral("HTML"); }
    void Close() override {}
    Window &ActiveWindow() override { return window_; }

    std::shared_ptr<Story> Body() override;
    std::vector<std::shared_ptr<PageImage>> Images() override;
    void ReplaceByImage(TextRange &at, const ImageElement &image) override;

    // Makes the temporary files that Save writes through now, so that a page
    // that cannot be saved is known before anything is changed for it;
    // OfficeError as Save. They are removed when the page is not saved.
    // First removes those that a killed save of the page left beside it.
    void prepareSave();

    // Whether the page declares no charset and is read as Big5 because its
    // bytes are not UTF-8: the first change then adds a declaration.
    bool isReadAsBig5ByGuess() const { return encoding_.isGuessedBig5(); }

    // The page's bytes with every edit made so far.
    QByteArray bytes() const;
    // The same bytes, handed to `write` part by part.
    void writeBytes(const std::function<void(QByteArrayView)> &write) const;

    // The members the body, its ranges and the images work through.
    QString text() const;
    int length() const;
    QString textOf(int start, int end) const;
    CharFormat formatAt(int position) const;
    std::shared_ptr<Span> watch(int start, int end);
    // Replaces [start, end) of the text by `text`, written as `markup`; the
    // edited span then covers the new text. UnmappedText when the range holds
    // text whose bytes are not known, OfficeError when it splits a character
    // (a surrogate pair).
    void replace(int start, int end, const QString &text, const QString &markup, Span &edited);
    void select(int start, int end);
    void replaceImage(int generation, size_t index, const QString &text);
    int generation() const { return generation_; }

private:
    struct Piece {
        int start = 0; // its place in the page's text
        int first = 0; // units [first, last) of the parsed text, unless inserted
        int last = 0;
        bool inserted = false;
        QString text;   // inserted: its text
        QString markup; // inserted: its bytes, as text
        int anchor = 0; // inserted: the source offset it goes to
        int format = 0;
        int length() const { return inserted ? int(text.size()) : last - first; }
    };
    struct ImageEdit {
        size_t image;
        QString markup;
    };
    struct Place {
        int unit = -1;                // a parsed unit
        const Piece *piece = nullptr; // or an inserted piece
    };

    HtmlPage(const QByteArray &bytes, QString fullName);
    // `decided`: the encoding to keep, else it is decided from the bytes.
    void load(const QByteArray &source, const PageEncoding *decided = nullptr);
    void commit();
    void commitImageEdits();
    bool pending() const { return edited_ || !imageEdits_.empty(); }
    Place placeAt(int position) const;
    // The last piece that starts at or before `position`.
    size_t lastPieceFrom(int position) const;
    // Splits the piece that `position` falls in; returns the index of the
    // first piece at or after it (after the empty pieces standing there when
    // `afterEmpty`).
    size_t split(int position, bool afterEmpty);
    // The inserted piece that replaces pieces [first, last): its place in the
    // source and its format. OfficeError when they hold text whose bytes are
    // not known.
    Piece placed(size_t first, size_t last, bool insertion) const;
    // Where text goes that has no text with bytes beside it: at the body's
    // end, where it reads as text. UnmappedText when no such place is found.
    int endPlace() const;
    // Whether text put at source offset `at` is read as text of the body.
    bool readsAsText(int at) const;
    // Where a changed page declares the encoding it was read in, so that
    // its edits, the first of them at source offset `firstEdit`, never change
    // how the rest of it reads: a page read by a guess in its head (at its
    // start when edits or bytes before the head would keep the declaration
    // from being read), a page whose declaration an edit before it could take
    // away or push out of the bytes where it is read at its start; nullopt
    // when its declaration stands.
    std::optional<int> declarationPlace(int firstEdit) const;
    // The bytes of inserted markup written after `before`: its first
    // character as a reference where it would be read together with them.
    QByteArray standingAlone(const QString &markup, const QByteArray &before, bool afterLoneByte) const;
    // Where the page's bytes from `position` on follow a cut and would be read
    // together with the bytes `before` it, puts their first character as a
    // reference and gives its length in the UTF-8 text; else 0.
    int separatedFirstCharacter(int position, const QByteArray &before, bool afterLoneByte,
                                const std::function<void(QByteArrayView)> &put) const;

    struct Replacements;

    QString fullName_;
    std::filesystem::path fileName_; // fullName_ as the system names the file
    std::unique_ptr<Replacements> replacements_;
    QByteArray file_; // the bytes as read, or as last parsed again
    PageEncoding encoding_;
    QByteArray source_; // UTF-8, as parsed
    ParsedPage parsed_;
    std::vector<Piece> pieces_; // in text order
    int length_ = 0;            // of the text
    std::vector<ImageEdit> imageEdits_;
    std::vector<std::weak_ptr<Span>> spans_;
    std::shared_ptr<PageBody> body_;
    PageWindow window_;
    bool edited_ = false;
    bool saved_ = true;
    int generation_ = 0;
};

} // namespace office::page
