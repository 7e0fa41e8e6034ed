/*
 * Converts the installer's registry strings between Unicode and code page 950. Reads go into a
 * zero-filled buffer and are cut at the first NUL; writes all go through writeBytes as REG_SZ.
 */
#include "RegistryStrings.h"

#include "Codepage950.h"

#include <QByteArray>

using namespace registry;

namespace registryStrings {
namespace {

QString textBeforeNul(const QByteArray &buffer, DWORD size)
{
    // Only the bytes the query reported count. A value written by writeEmpty, a whole buffer of
    // zero bytes, therefore reads back as the empty string.
    const QByteArray bytes = buffer.left(static_cast<qsizetype>(size));
    const qsizetype nul = bytes.indexOf('\0');
    return codepage950::toUnicode(nul < 0 ? bytes : bytes.left(nul));
}

LONG writeBytes(HKEY key, const QString &valueName, const QByteArray &bytes)
{
    return RegSetValueExA(key, valueName, REG_SZ, reinterpret_cast<const unsigned char *>(bytes.constData()),
                          static_cast<DWORD>(bytes.size()));
}

} // namespace

std::optional<QString> read(HKEY key, const QString &valueName)
{
    QByteArray buffer(bufferSize, '\0');
    DWORD size = bufferSize;
    if (RegQueryValueExA(key, valueName, nullptr, reinterpret_cast<unsigned char *>(buffer.data()), &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return textBeforeNul(buffer, size);
}

std::optional<QString> readDefault(HKEY key, const QString &subKey)
{
    QByteArray buffer(bufferSize, '\0');
    LONG size = bufferSize;
    if (RegQueryValueA(key, subKey, buffer.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return textBeforeNul(buffer, static_cast<DWORD>(size));
}

LONG write(HKEY key, const QString &valueName, const QString &text)
{
    QByteArray bytes = codepage950::fromUnicode(text);
    // If the round trip changes the text, code page 950 lost a character. An embedded NUL would
    // cut the text when it is read back. In either case nothing is written.
    if (codepage950::toUnicode(bytes) != text || bytes.contains('\0'))
        return ERROR_INVALID_PARAMETER;
    // The terminating NUL is part of the stored bytes, so the value's size is the encoded length
    // plus one.
    bytes.append('\0');
    return writeBytes(key, valueName, bytes);
}

LONG writeEmpty(HKEY key, const QString &valueName)
{
    return writeBytes(key, valueName, QByteArray(bufferSize, '\0'));
}

} // namespace registryStrings
