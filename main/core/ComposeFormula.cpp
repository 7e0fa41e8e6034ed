/*
 * Turns stored glyph rows into formula text and orders component characters by their 字根.編號.
 * ComposeFormula and joinUnits find symbols in the shared state's connectionSymbols through
 * FindConnectionSymbol. SortComponentsByNumber splits the text with ComponentCharacters, reads
 * each character's number from table 字根 of the main database and hands them to
 * ExchangeSortByNumber.
 */
#include "ComposeFormula.h"

#include "CodePoints.h"
#include "Database.h"
#include "Recordset.h"
#include "RuntimeErrors.h"
#include "SharedState.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The component-set keys hold at most this many characters.
constexpr int maxSortedComponents = 31;

bool isRepeatSymbol(const SharedState &state, QChar c)
{
    // Only rows 4 to 11 are searched, so join operators and brackets never count as repeat symbols
    // here.
    return FindConnectionSymbol(state, QString(c), symbolRow::firstRepeat, symbolRow::lastRepeat) > 0;
}

// Units joined by the operator of kind 1 to 3; a repeat symbol takes the
// component after it into its unit, one at the very end stands alone.
QString joinUnits(const SharedState &state, const QString &sequence, int kind)
{
    const QString &join = state.connectionSymbols[kind];
    QString formula;
    // Example: sequence A R B C, where R is a repeat symbol and the operator is +. The loop builds
    // A+RB+C+, and chop(1) then drops the final character.
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        formula += sequence[i];
        // The i + 1 check leaves a trailing repeat symbol as a unit of its own, without reading
        // past the end.
        if (isRepeatSymbol(state, sequence[i]) && i + 1 < sequence.size())
            formula += sequence[++i];
        formula += join;
    }
    formula.chop(1); // the operator after the last unit
    return formula;
}

} // namespace

QString ComposeFormula(const SharedState &state, const QVariant &kind, const QVariant &sequence)
{
    if (kind.isNull() || sequence.isNull())
        return {};
    const qlonglong formulaKind = kind.toLongLong();
    const QString text = sequence.toString();
    if (formulaKind == 0)
        return text;
    if (formulaKind >= symbolRow::firstJoin && formulaKind <= symbolRow::lastJoin)
        return text.isEmpty() ? QString() : joinUnits(state, text, int(formulaKind));
    // A repeat symbol with its component, or a symbol alone, needs no brackets.
    if (text.size() <= 2 && FindConnectionSymbol(state, text.left(1), 1, symbolRow::last) > 0)
        return text;
    return state.connectionSymbols[symbolRow::openingBracket] + text + state.connectionSymbols[symbolRow::closingBracket];
}

int FindConnectionSymbol(const SharedState &state, const QString &text, int from, int to)
{
    for (int row = from; row <= to; ++row) {
        // The bound is checked for each row visited. A range starting at 0 throws at once, while a
        // match found before a bad row returns normally.
        if (row < 1 || row > SharedState::connectionSymbolCount)
            throw runtimeError::subscriptOutOfRange();
        if (state.connectionSymbols[row] == text)
            return row;
    }
    return 0;
}

bool IsLikeMetaChar(const QString &character)
{
    // Only strings of exactly one character qualify, so a longer string holding one of these
    // characters is false.
    return character.size() == 1 && u"*?#[]!-"_s.contains(character[0]);
}

QString SortComponentsByNumber(const SharedState &state, const QString &components)
{
    const QStringList characters = ComponentCharacters(components);
    const qsizetype count = characters.size();
    // The limit matches the fixed numbers array below, which more characters would overrun.
    if (count > maxSortedComponents)
        throw runtimeError::subscriptOutOfRange();
    std::array<std::int16_t, maxSortedComponents> numbers;

    const auto table = state.mainDatabase->OpenRecordset(u"字根"_s);
    table->setIndex(u"字形"_s);
    for (qsizetype i = 0; i < count; ++i) {
        table->Seek(u"="_s, characters[i]);
        // Seek on 字形 looks for that exact character. A character with no row gets -1, which sorts
        // ahead of any nonnegative number.
        numbers[i] = table->NoMatch() ? std::int16_t(-1) : toInteger16(table->Fields(u"編號"_s));
    }
    table->Close();

    // The span covers only the count entries that were filled.
    return ExchangeSortByNumber(characters, std::span(numbers.data(), size_t(count)));
}

QStringList ComponentCharacters(const QString &components)
{
    QStringList characters;
    for (qsizetype at = 0; at < components.size();) {
        const qsizetype start = at;
        dao::nextCodePoint(components, at);
        characters.append(components.mid(start, at - start));
    }
    return characters;
}

QString ExchangeSortByNumber(QStringList characters, std::span<std::int16_t> numbers)
{
    const qsizetype count = characters.size();
    // Numbers are swapped in the caller's span as well. Example: A,B,C with 2,2,1. At i=0, j=2
    // swaps to give C,B,A; nothing else swaps, so the equal-numbered A and B end up reversed.
    for (qsizetype i = 0; i + 1 < count; ++i) {
        for (qsizetype j = i + 1; j < count; ++j) {
            if (numbers[j] < numbers[i]) {
                std::swap(numbers[i], numbers[j]);
                characters.swapItemsAt(i, j);
            }
        }
    }
    return characters.join(QString());
}
