#include "ParsedPage.h"

#include "PageFormats.h"

#include <QHash>
#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace office::page {

namespace {

using Output = std::unique_ptr<GumboOutput, void (*)(GumboOutput *)>;

Output parseBytes(const char *data, size_t size)
{
    return Output(gumbo_parse_with_options(&kGumboDefaultOptions, data, size),
                  [](GumboOutput *output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
}

bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
    case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_LI: case GUMBO_TAG_UL:
    case GUMBO_TAG_OL: case GUMBO_TAG_DL: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION: case GUMBO_TAG_TR: case GUMBO_TAG_TD: case GUMBO_TAG_TH:
    case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_PRE: case GUMBO_TAG_ADDRESS: case GUMBO_TAG_CENTER:
    case GUMBO_TAG_FORM: case GUMBO_TAG_HR: case GUMBO_TAG_FIELDSET: case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE: case GUMBO_TAG_HEADER: case GUMBO_TAG_FOOTER: case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE: case GUMBO_TAG_MAIN: case GUMBO_TAG_FIGURE:
        return true;
    default:
        return false;
    }
}

// Elements whose content is no text of the page: scripts and the like, and
// the raw-text and escapable raw-text elements, whose markup would show as
// text there.
bool isSkipped(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_TEMPLATE: case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_SELECT: case GUMBO_TAG_TITLE: case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT: case GUMBO_TAG_IFRAME: case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES:
        return true;
    default:
        return false;
    }
}

QString attribute(const GumboElement &element, const char *name)
{
    const GumboAttribute *found = gumbo_get_attribute(&element.attributes, name);
    return found ? QString::fromUtf8(found->value) : QString();
}

bool hasAttribute(const GumboElement &element, const char *name)
{
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

// The format an element's own kind sets inside it; false when it sets none.
bool applyElement(const GumboElement &element, CharFormat &format)
{
    switch (element.tag) {
    case GUMBO_TAG_FONT:
        if (hasAttribute(element, "face"))
            format.fontName = attribute(element, "face").section(u',', 0, 0).trimmed();
        if (hasAttribute(element, "size"))
            format.size = FontSizeText(attribute(element, "size").trimmed());
        if (const auto color = pageColor(attribute(element, "color")))
            format.color = *color;
        return true;
    case GUMBO_TAG_B: case GUMBO_TAG_STRONG:
        format.bold = true;
        return true;
    case GUMBO_TAG_I: case GUMBO_TAG_EM:
        format.italic = true;
        return true;
    case GUMBO_TAG_U:
        format.underline = true;
        return true;
    default:
        return false;
    }
}

// The format inside an element, from the format around it; nullopt when the
// element sets none (by its kind or its style attribute).
std::optional<CharFormat> formatInside(const GumboElement &element, const CharFormat &around)
{
    CharFormat format = around;
    const bool byKind = applyElement(element, format);
    if (!hasAttribute(element, "style"))
        return byKind ? std::optional(format) : std::nullopt;
    applyStyle(attribute(element, "style"), format);
    return format;
}

int utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return 2;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Past the end tags of the body and of the page that stand at `at`: the
// parser lets the text around them run on as one text over their bytes
// ("abc</body>\n" reads "abc\n"). Any other tag there stays unknown.
const char *pastBodyEndTags(const char *at, const char *end)
{
    for (bool passed = true; passed;) {
        passed = false;
        for (const char *name : {"</body", "</html"}) {
            const auto length = std::ptrdiff_t(std::strlen(name));
            if (end - at <= length || qstrnicmp(at, name, qsizetype(length)) != 0)
                continue;
            const char next = at[length];
            const char *close = std::find(at + length, end, '>');
            if (close != end && (next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next)))) {
                at = close + 1;
                passed = true;
            }
        }
    }
    return at;
}

// The length of the character reference that starts at `at` ("&" then "#"
// digits, "#x" hex digits, or a name, and an optional ";").
int referenceLength(const char *at, const char *end)
{
    const char *p = at + 1;
    if (p < end && *p == '#') {
        ++p;
        const bool hex = p < end && (*p == 'x' || *p == 'X');
        if (hex)
            ++p;
        while (p < end && (hex ? std::isxdigit(static_cast<unsigned char>(*p)) : std::isdigit(static_cast<unsigned char>(*p))))
            ++p;
    } else {
        while (p < end && isAsciiAlnum(*p))
            ++p;
    }
    if (p < end && *p == ';')
        ++p;
    return int(p - at);
}

// What a character reference stands for in text, as the parser reads it.
QByteArray decodedReference(const QByteArray &reference)
{
    static QHash<QByteArray, QByteArray> known;
    if (const auto found = known.constFind(reference); found != known.constEnd())
        return *found;
    // In the body, where blanks are text too (&#32; and the like).
    const QByteArray inBody = "<body>" + reference;
    const Output output = parseBytes(inBody.constData(), size_t(inBody.size()));
    QByteArray decoded;
    const GumboNode *body = nullptr;
    const GumboVector &html = output->root->v.element.children;
    for (unsigned i = 0; i < html.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(html.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY)
            body = child;
    }
    if (body)
        for (unsigned i = 0; i < body->v.element.children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(body->v.element.children.data[i]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                decoded += child->v.text.text;
        }
    known.insert(reference, decoded);
    return decoded;
}

const GumboNode *bodyOf(const GumboOutput &output)
{
    const GumboVector &children = output.root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY)
            return child;
    }
    return nullptr;
}

// Where a charset declaration goes into the head: right after the page's
// <head> tag, else its <html> tag, else its doctype, else at its start.
int declarationPlace(const GumboOutput &output, const QByteArray &source)
{
    const auto after = [&](const GumboStringPiece &tag) { return int(tag.data - source.constData() + tag.length); };
    const GumboElement &html = output.root->v.element;
    for (unsigned i = 0; i < html.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(html.children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_HEAD
            && child->v.element.original_tag.length > 0)
            return after(child->v.element.original_tag);
    }
    if (html.original_tag.length > 0)
        return after(html.original_tag);
    if (output.document->v.document.has_doctype) {
        const qsizetype doctype = source.toLower().indexOf("<!doctype");
        const qsizetype end = doctype < 0 ? -1 : source.indexOf('>', doctype);
        if (end >= 0)
            return int(end + 1);
    }
    return 0;
}

} // namespace

// Reads the body of a parsed page into its text, formats, runs and images.
class Reader {
public:
    Reader(const QByteArray &source, ParsedPage &page) : source(source), page(page) {}

    void read(const GumboNode *body)
    {
        page.formats.push_back(bodyFormat(body->v.element));
        page.bodyEnd = body->v.element.end_pos.offset;
        if (body->v.element.original_end_tag.length == 0)
            page.bodyEnd = int(source.size());
        struct Step {
            const GumboNode *node;
            int format;
            bool leaving;
        };
        std::vector<Step> stack;
        pushChildren(stack, body, 0);
        while (!stack.empty()) {
            const Step step = stack.back();
            stack.pop_back();
            if (step.leaving) {
                endBlock(step.format);
                continue;
            }
            const GumboNode *node = step.node;
            if (node->type == GUMBO_NODE_WHITESPACE && (page.text.isEmpty() || page.text.endsWith(u"\r\n")))
                continue; // blanks between blocks show nothing
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
                addText(node->v.text, step.format);
                continue;
            }
            if (node->type != GUMBO_NODE_ELEMENT)
                continue;
            const GumboElement &element = node->v.element;
            if (isSkipped(element.tag))
                continue;
            if (element.tag == GUMBO_TAG_IMG)
                addImage(element);
            if (element.tag == GUMBO_TAG_BR) {
                addBreak(step.format);
                continue;
            }
            int format = step.format;
            if (auto inside = formatInside(element, page.formats[size_t(format)])) {
                page.formats.push_back(*inside);
                format = int(page.formats.size()) - 1;
            }
            if (isBlock(element.tag)) {
                endBlock(format);
                stack.push_back({node, step.format, true});
            }
            pushChildren(stack, node, format);
        }
    }

private:
    template <class Stack> static void pushChildren(Stack &stack, const GumboNode *node, int format)
    {
        const GumboVector &children = node->v.element.children;
        for (unsigned i = children.length; i-- > 0;)
            stack.push_back({static_cast<const GumboNode *>(children.data[i]), format, false});
    }

    CharFormat bodyFormat(const GumboElement &body) const
    {
        CharFormat format;
        format.fontName = defaultPageFont;
        format.size = FontSizeText(QString());
        format.color = pageColor(attribute(body, "text")).value_or(0);
        return format;
    }

    void addRun(ParsedPage::RunKind kind, int begin, int end, int format)
    {
        page.runs.push_back({int(page.text.size()), begin, end, format, kind});
    }

    void addBreak(int format)
    {
        addRun(ParsedPage::RunKind::NoBytes, PageUnit::noBytes, PageUnit::noBytes, format);
        page.text += u"\r\n";
    }

    // A block's start or end ends the line before it, once.
    void endBlock(int format)
    {
        if (!page.text.isEmpty() && !page.text.endsWith(u"\r\n"))
            addBreak(format);
    }

    void addImage(const GumboElement &element)
    {
        if (element.original_tag.length == 0)
            return; // made up by the parser: no bytes to change
        const int begin = int(element.original_tag.data - source.constData());
        page.images.push_back({begin, begin + int(element.original_tag.length), attribute(element, "alt")});
    }

    void addText(const GumboText &text, int format)
    {
        const char *data = text.original_text.data;
        const qsizetype firstUnit = page.text.size();
        const size_t firstRun = page.runs.size();
        if (data < source.constData() || data + text.original_text.length > source.constData() + source.size()
            || !mapText(text.text, data, data + text.original_text.length, format)) {
            page.text.truncate(firstUnit);
            page.runs.resize(firstRun);
            addRun(ParsedPage::RunKind::Unmapped, PageUnit::unmapped, PageUnit::unmapped, format);
            page.text += QString::fromUtf8(text.text);
        }
    }

    // Bytes that stand for themselves (well-formed UTF-8), decoded straight
    // into the text, in runs short enough that finding a unit in one stays
    // cheap.
    void addPlain(const char *from, const char *to, int format)
    {
        constexpr qsizetype longest = 96; // bytes of a run
        const qsizetype at = page.text.size();
        page.text.resize(at + (to - from)); // never more units than bytes
        char16_t *const text = reinterpret_cast<char16_t *>(page.text.data());
        char16_t *out = text + at;
        const auto *p = reinterpret_cast<const unsigned char *>(from);
        const auto *const end = reinterpret_cast<const unsigned char *>(to);
        const auto *runEnd = p;
        while (p < end) {
            if (p >= runEnd) {
                runEnd = p + longest;
                page.runs.push_back({int(out - text), int(reinterpret_cast<const char *>(p) - source.constData()), 0,
                                     format, ParsedPage::RunKind::Plain});
            }
            const int length = utf8Length(*p);
            char32_t c = length == 1 ? *p : *p & (0x3F >> (length - 1));
            for (int i = 1; i < length; ++i)
                c = c << 6 | (p[i] & 0x3F);
            p += length;
            if (c > 0xFFFF) {
                *out++ = QChar::highSurrogate(c);
                *out++ = QChar::lowSurrogate(c);
            } else {
                *out++ = char16_t(c);
            }
        }
        page.text.truncate(out - text);
    }

    void addDecoded(const QByteArray &utf8, int begin, int end, int format)
    {
        addRun(ParsedPage::RunKind::Decoded, begin, end, format);
        page.text += QString::fromUtf8(utf8);
    }

    // Ties each decoded character to its bytes; false when they part ways.
    bool mapText(const char *decoded, const char *original, const char *originalEnd, int format)
    {
        const char *base = source.constData();
        while (*decoded) {
            original = pastBodyEndTags(original, originalEnd);
            // the bytes that read as themselves
            qsizetype same = 0;
            while (original + same < originalEnd && decoded[same] != '\0' && original[same] == decoded[same]
                   && original[same] != '&' && original[same] != '\r')
                ++same;
            while (same > 0 && original + same < originalEnd && (static_cast<unsigned char>(original[same]) & 0xC0) == 0x80)
                --same; // a character only partly the same
            if (same > 0) {
                addPlain(original, original + same, format);
                decoded += same;
                original += same;
                continue;
            }
            if (original >= originalEnd)
                return false;
            const int at = int(original - base);
            if (*original == '&' && original + 1 < originalEnd && (original[1] == '#' || isAsciiLetter(original[1]))) {
                int length = referenceLength(original, originalEnd);
                QByteArray reference(original, length);
                QByteArray meant = decodedReference(reference);
                // A name without ";" may be read only in part ("&ampy" is "&y"):
                // the letters after it are characters of their own.
                int tail = 0;
                while (meant != reference && tail + 1 < meant.size() && tail + 2 < length
                       && meant[meant.size() - 1 - tail] == reference[length - 1 - tail])
                    ++tail;
                if (tail > 0) {
                    length -= tail;
                    reference.chop(tail);
                    meant.chop(tail);
                }
                if (meant != reference) {
                    if (std::strncmp(decoded, meant.constData(), size_t(meant.size())) != 0 || meant.isEmpty())
                        return false;
                    addDecoded(meant, at, at + length, format);
                    decoded += meant.size();
                    original += length;
                    continue;
                }
            }
            if (*original == '\0') {
                ++original; // the parser drops NUL from text
                continue;
            }
            if (*original == '\r' && *decoded == '\n') {
                const int length = original + 1 < originalEnd && original[1] == '\n' ? 2 : 1;
                addDecoded("\n", at, at + length, format);
                ++decoded;
                original += length;
                continue;
            }
            const int length = utf8Length(static_cast<unsigned char>(*original));
            if (original + length > originalEnd || std::strncmp(decoded, original, size_t(length)) != 0)
                return false;
            addPlain(original, original + length, format);
            decoded += length;
            original += length;
        }
        // Bytes left over, but for the body's and the page's end tags, are no
        // part of the text (a tag the parser dropped before it): the text was
        // tied to the wrong bytes.
        for (const char *before = nullptr; before != original;) {
            before = original;
            original = pastBodyEndTags(original, originalEnd);
            while (original < originalEnd && *original == '\0')
                ++original;
        }
        return original == originalEnd;
    }

    const QByteArray &source;
    ParsedPage &page;
};

ParsedPage ParsedPage::parse(const QByteArray &utf8)
{
    ParsedPage page;
    const Output output = parseBytes(utf8.constData(), size_t(utf8.size()));
    page.declarationAt = declarationPlace(*output, utf8);
    if (const GumboNode *body = bodyOf(*output)) {
        // As much as the text and its runs can take, in one block each; only
        // what is written of them takes memory. They are not squeezed after:
        // a copy of each beside the parsed tree would raise the peak.
        page.text.reserve(utf8.size());
        page.runs.reserve(size_t(utf8.size()) / 8 + 16);
        Reader(utf8, page).read(body);
    }
    else
        page.formats.push_back({});
    return page;
}

const ParsedPage::Run &ParsedPage::runAt(int index) const
{
    const auto after = std::upper_bound(runs.begin(), runs.end(), index,
                                        [](int unit, const Run &run) { return unit < run.firstUnit; });
    return *(after - 1);
}

PageUnit ParsedPage::unit(int index) const
{
    const Run &run = runAt(index);
    switch (run.kind) {
    case RunKind::NoBytes:
        return {PageUnit::noBytes, PageUnit::noBytes, run.format};
    case RunKind::Unmapped:
        return {PageUnit::unmapped, PageUnit::unmapped, run.format};
    case RunKind::Decoded:
        return index == run.firstUnit ? PageUnit{run.begin, run.end, run.format} : PageUnit{run.end, run.end, run.format};
    case RunKind::Plain:
        break;
    }
    // Each unit's UTF-8 form follows the one before; the second unit of a
    // surrogate pair spans no bytes at the end of the first's four.
    int begin = run.begin;
    for (int i = run.firstUnit; i < index; ++i) {
        const char16_t c = text[i].unicode();
        begin += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : QChar::isLowSurrogate(c) ? 0 : 3;
    }
    const char16_t c = text[index].unicode();
    if (QChar::isLowSurrogate(c))
        return {begin, begin, run.format};
    return {begin, begin + (c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : 3), run.format};
}

} // namespace office::page
