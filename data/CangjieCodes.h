#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <filesystem>

// The version-3 Cangjie codes of libcangjie's cangjie.db (table chars:
// char_index, chchar; table codes: char_index, version, code), in capital
// letters and table order. Where a character has several, the table does not
// say which is the primary one and which the input method's alternative
// (渭 has EAB before EWB, 江 only EM).
QHash<char32_t, QStringList> readCangjieCodes(const std::filesystem::path &file);

// The primary code among a character's codes: the one Unihan's kCangjie
// names, else the first.
QString primaryCangjieCode(const QStringList &codes, const QString &unihanCode);
