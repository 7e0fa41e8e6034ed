#pragma once

#include <QHash>
#include <QSet>

#include <filesystem>

// The pairs of the Taiwan Ministry of Education's dictionary of variants
// (mojidata's moji.db, table "kdpv_twedu/variant": subject, the standard
// form; object, one of its variants), both ways: each character with the
// characters it is paired with. Only pairs of two single characters count.
QHash<char32_t, QSet<char32_t>> readTaiwanVariants(const std::filesystem::path &file);
