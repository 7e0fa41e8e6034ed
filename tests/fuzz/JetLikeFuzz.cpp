// Jet's Like patterns on any pattern and text: matching never fails, "*"
// matches every text, and a text matches itself written as a pattern with
// its pattern characters in brackets.
//
// Input: the pattern, a NUL NUL, then the text, both UTF-16.
#include "FuzzInput.h"
#include "JetLikePattern.h"

namespace {

// The pattern that matches exactly this text, letters in either case.
QString literalPattern(const QString &text)
{
    QString pattern;
    for (QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = fuzz::utf16Of(data, size);
    const qsizetype split = input.indexOf(QChar(0));
    const QString pattern = split < 0 ? input : input.first(split);
    const QString text = split < 0 ? QString() : input.sliced(split + 1);

    dao::JetLikePattern(pattern).matches(text);
    if (!dao::JetLikePattern(u"*").matches(text))
        fuzz::fail("\"*\" matches every text", text);
    if (!dao::JetLikePattern(literalPattern(text)).matches(text))
        fuzz::fail("a text matches its literal pattern", text);
    // Unless a surrogate pair forms where the two meet.
    const bool joins = !text.isEmpty() && text.back().isHighSurrogate();
    if (!joins && !dao::JetLikePattern(literalPattern(text) + u'*').matches(text + pattern))
        fuzz::fail("a text's literal pattern and \"*\" match it followed by anything", text);
    return 0;
}
