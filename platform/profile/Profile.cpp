/*
 * Implements the profile functions on top of ProfileFile. Each read opens the file, parses all of
 * it and looks the key up through readValue. Each write reads the current bytes, applies the
 * accepted edits in memory and hands the result to replaceFile. The integer and string reads share
 * readValue, so both see the value with any enclosing quotes already removed.
 */
#include "Profile.h"

#include "Codepage950.h"
#include "FileReplacement.h"
#include "ProfileFile.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <optional>

namespace profile {
namespace {

QString fileName(const std::filesystem::path &file)
{
    return QString::fromStdU16String(file.u16string());
}

// Windows hands back a value enclosed in one pair of matching quotes without them.
QString withoutQuotes(const QString &value)
{
    // A value 'a' gives a; mismatched quotes such as "a' and a lone quote character are returned
    // as they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

std::optional<QString> readValue(const QString &section, const QString &key,
                                 const std::filesystem::path &file)
{
    QFile in(fileName(file));
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto value = ProfileFile(in.readAll()).value(section, key);
    if (!value)
        return std::nullopt;
    return withoutQuotes(*value);
}

std::optional<int> leadingInteger(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    // One past INT_MAX holds INT_MIN's magnitude; larger numbers clamp there.
    constexpr qint64 limit = qint64(INT_MAX) + 1;
    qint64 magnitude = 0;
    qsizetype digits = 0;
    for (; digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9'; ++digits)
        magnitude = std::min(magnitude * 10 + (text[digits].unicode() - u'0'), limit);
    // A bare sign, "- 5" or "x1" yields no digits here, so the caller falls back to its default.
    if (digits == 0)
        return std::nullopt;
    return int(std::clamp<qint64>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && ProfileFile::isBlank(text.back()))
        text.chop(1);
    return text;
}

// 1, or 2 for a surrogate pair: one character either way.
qsizetype characterLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

// The longest start of `text` that takes at most maxBytes bytes in code page
// 950, ending on a whole character.
QString cutToBytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < text.size();) {
        // Each character is converted on its own so that its byte count is known, with a surrogate
        // pair kept whole. With maxBytes 3, "ab" plus one double-byte character sums to 4 and
        // returns "ab".
        const qsizetype length = characterLength(text, at);
        bytes += codepage950::fromUnicode(QStringView(text).sliced(at, length)).size();
        if (bytes > maxBytes)
            return text.first(at);
        at += length;
    }
    return text;
}

} // namespace

int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                         const std::filesystem::path &file)
{
    const auto value = readValue(section, key, file);
    return value ? leadingInteger(*value).value_or(defaultValue) : defaultValue;
}

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, int bufferSize,
                                const std::filesystem::path &file)
{
    const QString value =
        readValue(section, key, file).value_or(withoutTrailingBlanks(defaultValue));
    // One byte is held back for the closing NUL; a bufferSize of 1 or below leaves 0 bytes, so the
    // result is "".
    return cutToBytes(value, std::max(bufferSize - 1, 0));
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const std::filesystem::path &file)
{
    const ProfileEdit edit{section, key, value};
    return WritePrivateProfileStrings(std::span(&edit, 1), file);
}

bool WritePrivateProfileStrings(std::span<const ProfileEdit> edits, const std::filesystem::path &file)
{
    const auto refused = [](const ProfileEdit &edit) {
        return !ProfileFile::readsBack(edit.section, edit.key, edit.value);
    };
    // An empty span also passes all_of, so it returns false without reading or writing the file.
    if (std::all_of(edits.begin(), edits.end(), refused))
        return false;
    QByteArray contents;
    // A missing file starts from no bytes and is created; one that exists but cannot be read fails
    // rather than being overwritten.
    if (QFile in(fileName(file)); in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        contents = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return false;
    }
    ProfileFile profile(contents);
    for (const ProfileEdit &edit : edits) {
        if (!refused(edit))
            profile.setValue(edit.section, edit.key, edit.value);
    }
    // The file is written even when some edits were refused, but the result is then still false.
    return replaceFile(file, profile.contents()) && std::none_of(edits.begin(), edits.end(), refused);
}

} // namespace profile
