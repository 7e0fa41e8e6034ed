#pragma once

#include <span>

// The option items whose command flips their own check mark and does
// nothing else.
std::span<const char16_t *const> toggledOptionItems();
