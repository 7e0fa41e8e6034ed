#include "ShellOpenCommand.h"

#include "Codepage950.h"
#include "Registry.h"

#include <QProcess>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The buffer the registered values are read into.
constexpr registry::LONG valueBufferSize = 255;

// The default value of the key under HKEY_CLASSES_ROOT, cut before its
// first NUL; nullopt when it cannot be read into the buffer.
std::optional<QString> classesValue(const QString &subKey)
{
    QByteArray buffer(valueBufferSize, '\0');
    registry::LONG size = valueBufferSize;
    if (registry::RegQueryValueA(registry::HKEY_CLASSES_ROOT, subKey, buffer.data(), &size) != registry::ERROR_SUCCESS)
        return std::nullopt;
    const qsizetype nul = buffer.indexOf('\0');
    return codepage950::toUnicode(nul < 0 ? buffer : buffer.left(nul));
}

} // namespace

ProgramCall ShellOpenCommand(const QString &extension, const QString &file)
{
    QStringList words;
    if (const std::optional<QString> fileType = classesValue(extension)) {
        if (const std::optional<QString> command = classesValue(*fileType + u"\\shell\\open\\command"_s))
            words = QProcess::splitCommand(command->section(u'%', 0, 0));
    }
    if (words.isEmpty())
        return {u"xdg-open"_s, {file}};
    const QString program = words.takeFirst();
    return {program, words << file};
}
