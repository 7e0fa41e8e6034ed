#pragma once

#include <QHash>
#include <QString>

#include <filesystem>

// The ideographic description sequences (BabelStone's IDS, as mojidata's
// moji.db holds them in table ids: UCS, source, IDS), one per character: the
// sequence whose sources include Taiwan (the letter T outside the bracketed
// notes of source, as in "GH[M]TJV"), else the first one listed.
QHash<char32_t, QString> readIdsSequences(const std::filesystem::path &file);
