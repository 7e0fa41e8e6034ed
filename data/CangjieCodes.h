#pragma once

#include <QHash>
#include <QString>

#include <filesystem>

// The version-3 Cangjie codes of libcangjie's cangjie.db (table chars:
// char_index, chchar; table codes: char_index, version, code), in capital
// letters. Where a character has several, the first in table order wins (the
// later ones are the input method's alternatives, such as a trailing X).
QHash<char32_t, QString> readCangjieCodes(const std::filesystem::path &file);
