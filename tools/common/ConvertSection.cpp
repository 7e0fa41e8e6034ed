/*
 * Reads and writes keys of the [Convert] section of glyphkeep.ini through the profile functions.
 * Every call returns its default, or writes nothing, when the constructor was given an empty
 * folder.
 */
#include "ConvertSection.h"

#include "Profile.h"

namespace {

const QString section = QStringLiteral("Convert");

// The reader's buffer, its closing NUL included.
constexpr int textBufferSize = 256;

} // namespace

ConvertSection::ConvertSection(const QString &programFolder)
    : m_file(programFolder.isEmpty() ? QString() : programFolder + QStringLiteral("glyphkeep.ini"))
{
}

int ConvertSection::readInteger(const QString &key) const
{
    if (m_file.isEmpty())
        return 0;
    return profile::GetPrivateProfileInt(section, key, 0, m_file.toStdU16String());
}

QString ConvertSection::readText(const QString &key) const
{
    if (m_file.isEmpty())
        return {};
    return profile::GetPrivateProfileString(section, key, {}, textBufferSize, m_file.toStdU16String());
}

void ConvertSection::write(const QString &key, const QString &value) const
{
    if (m_file.isEmpty())
        return;
    // A value is cut to fieldWidth and then padded to it, so "abc" is written as abc followed by
    // 252 blanks.
    profile::WritePrivateProfileString(section, key, value.left(fieldWidth).leftJustified(fieldWidth),
                                       m_file.toStdU16String());
}
