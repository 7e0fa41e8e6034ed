// The page host on any bytes and one edit of them. The input is a page, a NUL,
// then the edit: two bytes each for its start and end in the page's text,
// then the new text, one character of a small alphabet per byte. Invariants:
// an unedited page gives back its bytes; an edit is refused (OfficeError) or
// its bytes read back as the edited text, whitespace and line ends aside
// (the markup decides those, not the text); a replaced image reads back too.
#include "FuzzInput.h"
#include "office/OfficeError.h"
#include "office/PageImage.h"
#include "office/page/HtmlPage.h"

using office::page::HtmlPage;

namespace {

// Characters the edits write: letters, what markup and references are made
// of, a composition symbol, a character of Big5 and one beyond the BMP.
const QString alphabet = QStringLiteral("ab/<&;#1!?") + QChar(0x6728) + QChar(0xF6A4) + QStringLiteral("\U0001F600");

QString newText(const QByteArray &bytes)
{
    QString text;
    for (const char byte : bytes) {
        const int at = static_cast<unsigned char>(byte) % int(alphabet.size() - 1); // the pair counts once
        text += at == alphabet.size() - 2 ? alphabet.right(2) : QString(alphabet[at]);
    }
    return text;
}

QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

int numberAt(const QByteArray &bytes, int at)
{
    return at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8
                                 : 0;
}

void checkReadBack(const HtmlPage &edited, const char *invariant)
{
    const QByteArray bytes = edited.bytes();
    const auto again = HtmlPage::fromBytes(bytes);
    if (withoutBlanks(again->text()) != withoutBlanks(edited.text()))
        fuzz::fail(invariant, QString::fromUtf8(bytes.toPercentEncoding(" <>/&;#=\"'")) + QStringLiteral(" | ")
                                   + edited.text() + QStringLiteral(" | ") + again->text());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [html, edit] = fuzz::splitAtNul(fuzz::bytesOf(data, size));
    const auto page = HtmlPage::fromBytes(html);
    if (page->bytes() != html)
        fuzz::fail("an unedited page gives back its bytes");
    const int length = page->length();
    const int start = numberAt(edit, 0) % (length + 1);
    const int end = start + numberAt(edit, 2) % (length + 1 - start);
    try {
        page->Body()->Range(start, end)->SetText(newText(edit.mid(4)));
    } catch (const office::OfficeError &) {
        return 0;
    }
    checkReadBack(*page, "an edit reads back as the edited text");
    const auto images = page->Images();
    if (!images.empty() && !edit.isEmpty()) {
        images[size_t(static_cast<unsigned char>(edit[0])) % images.size()]->ReplaceByText(newText(edit.mid(1, 3)));
        checkReadBack(*page, "a replaced image reads back as its text");
    }
    return 0;
}
