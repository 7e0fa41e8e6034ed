#pragma once

#include "CompositionSymbols.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <span>

struct SharedState;

// The formula text of a glyph row from its kind (連接符號) and component
// sequence (部件序), both as read from the row. Kind 0: the sequence itself.
// Kinds 1 to 3: the units of the sequence with that kind's join operator
// between them. Any other kind: the sequence in brackets, unless it is at most
// two characters beginning with a composition symbol. A Null kind or sequence,
// or an empty sequence of kind 1 to 3, gives "".
QString ComposeFormula(const SharedState &state, const QVariant &kind, const QVariant &sequence);

// The smallest row n from `from` to `to` whose symbol equals text exactly;
// 0 when none. A row outside 1 to 14 reached on the way raises error 9.
int FindConnectionSymbol(const SharedState &state, const QString &text, int from, int to);

// True for the characters that a LIKE pattern gives a meaning: * ? # [ ] ! -
bool IsLikeMetaChar(const QString &character);

// The characters of a component text: a surrogate pair (a component beyond
// the BMP) is one character, never two halves.
QStringList ComponentCharacters(const QString &components);

// The characters reordered by their numbers (one per character) through the
// exchange sort of the component-set keys: each place, from the first to the
// second-to-last, is swapped with every later place whose number is strictly
// smaller. Characters of equal number keep the order the exchanges leave
// them in, which the stored keys depend on. Returns them joined.
QString ExchangeSortByNumber(QStringList characters, std::span<std::int16_t> numbers);

// The same characters in the order of their 字根.編號 (looked up in the main
// database, -1 for a character that 字根 lacks), by an exchange sort whose
// order for equal numbers the component-set keys depend on. At most 31
// characters: more raise error 9; a 編號 beyond 16 bits raises error 6.
QString SortComponentsByNumber(const SharedState &state, const QString &components);
