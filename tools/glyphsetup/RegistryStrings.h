#pragma once

#include "Registry.h"

#include <QString>

#include <optional>

// The installer's string values: REG_SZ in code page 950, read into a
// 255-byte buffer and cut before the first NUL, written with their
// terminating NUL.
namespace registryStrings {

constexpr registry::DWORD bufferSize = 255;

// The value of `key`; nullopt when the key or the value is missing or the
// value does not fit the buffer. Every read starts with the full buffer
// size, so whether a value reads never depends on the values read before it.
std::optional<QString> read(registry::HKEY key, const QString &valueName);

// The default value of the sub-key `subKey` of `key`, read likewise.
std::optional<QString> readDefault(registry::HKEY key, const QString &subKey);

// Writes the text with its terminating NUL. A text that code page 950
// cannot hold is not written (87): it would name another file.
registry::LONG write(registry::HKEY key, const QString &valueName, const QString &text);

// Writes the empty string as a whole buffer of zero bytes.
registry::LONG writeEmpty(registry::HKEY key, const QString &valueName);

} // namespace registryStrings
