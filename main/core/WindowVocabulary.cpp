/*
 * Writes and reads the copy code in a tree row's tag: a bare number, or the digit 2 followed by
 * the row's plain text.
 */
#include "WindowVocabulary.h"

QVariant rowCopyTag(RowCopy code)
{
    return int(code);
}

QVariant rowCopyTag(const QString &plainText)
{
    return QString::number(int(RowCopy::plainText)) + plainText;
}

std::optional<RowCopyTag> readRowCopyTag(const QVariant &tag)
{
    const QString text = tag.toString();
    if (text.isEmpty())
        return std::nullopt;
    // E.g. "2abc" reads as plainText with "abc".
    const int code = text.front().unicode() - u'0';
    if (code < int(RowCopy::glyph) || code > int(RowCopy::rowText))
        return std::nullopt;
    return RowCopyTag{RowCopy(code), text.mid(1)};
}
