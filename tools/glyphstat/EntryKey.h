#pragma once

#include "FormulaExtent.h"

#include <QString>

#include <optional>

// The formula key under which the log viewer seeks a logged entry in the index
// 構字式 of the main 檢字表. An entry without a composition symbol is never
// sought (nullopt). When its first composition symbol is the opening bracket
// the kind is 4 and the key the entry less its first and last character
// (empty for an entry of one character); otherwise the join operators give
// the kind and the key as they do for a formula found in a document.
std::optional<formulaExtent::Key> EntryKey(const QString &entry);
