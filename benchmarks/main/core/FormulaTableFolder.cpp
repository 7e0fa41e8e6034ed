/*
 * Builds, once per process, a temporary program folder whose 檢字表 holds two-component formulas, a
 * row per component and two target glyphs. It also supplies typed texts that are each meant to
 * resolve at one analysis stage. Keys assigns component numbers and variant forms and derives
 * every row's key columns from them. build() writes 字根 and 異寫字根 from Keys, then the component
 * rows, the target glyphs and bulk rows up to rowCount. folder() builds on first call, and
 * typedFormula() indexes a static table.
 */
#include "FormulaTableFolder.h"

#include "DatabaseWriter.h"
#include "FixtureDatabases.h"
#include "GlyphSchema.h"

#include <QHash>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace formulatable {
namespace {

// Example: bulk component k = 20 gets alternative firstAlternative + 2 with number
// alternativeNumbers + 2 = 3002.
constexpr int componentCount = 2000;
constexpr int alternativeEvery = 10;
constexpr char16_t firstComponent = 0x4E00;
constexpr char16_t firstAlternative = 0x3400;
constexpr int alternativeNumbers = 3000;

// Target components, outside the bulk range: P and Q form glyph 1,000,001
// (kind 1); R and S glyph 1,000,002, R written r in its variant form; X and
// Y are components of no formula.
constexpr char16_t P = 0x9000, Q = 0x9001, R = 0x9002, S = 0x9003, r = 0x9004, X = 0x9005, Y = 0x9006;
constexpr char16_t targets[] = {P, Q, R, S, r, X, Y};
// Targets are numbered from here in array order: P 5000, Q 5001, up to Y 5006.
constexpr int targetNumbers = 5000;
constexpr qint32 pqGlyph = 1000001;
constexpr qint32 rsGlyph = 1000002;
// The components' own rows, in code order after the three base glyphs: the
// first is the first variant-written form.
constexpr qint32 firstComponentGlyph = 4;

// joinKind1 pairs with the kind 1 the target glyphs are stored with, so only a joinKind1 text
// matches their exact formula.
const QString joinKind1(QChar(0xF6A4));
const QString joinKind2(QChar(0xF6A3));

QString text(std::initializer_list<char16_t> characters)
{
    QString result;
    for (const char16_t c : characters)
        result += QChar(c);
    return result;
}

QChar component(int k)
{
    return QChar(char16_t(firstComponent + k));
}

// The derived keys of a glyph whose components are their own roots.
class Keys
{
public:
    Keys()
    {
        for (int k = 0; k < componentCount; ++k) {
            numbers.insert(component(k), k + 1);
            if (k % alternativeEvery == 0) {
                const QChar alternative(char16_t(firstAlternative + k / alternativeEvery));
                alternatives.insert(component(k), alternative);
                numbers.insert(alternative, alternativeNumbers + k / alternativeEvery);
            }
        }
        for (int t = 0; t < int(std::size(targets)); ++t)
            numbers.insert(QChar(targets[t]), targetNumbers + t);
        // R is the only target with a variant form.
        alternatives.insert(QChar(R), QChar(r));
    }

    QString variantWritten(const QString &roots) const
    {
        QString mapped;
        for (const QChar c : roots)
            mapped += alternatives.value(c, c);
        return mapped;
    }

    // Distinct numbers: the exchange sort's order is the numeric order.
    QString sorted(QString roots) const
    {
        // Characters missing from numbers read as 0 through the const QHash operator[].
        std::sort(roots.begin(), roots.end(), [this](QChar a, QChar b) { return numbers[a] < numbers[b]; });
        return roots;
    }

    QVariantList glyphRow(qint32 number, const QVariant &glyph, int font, int kind, const QString &roots) const
    {
        const QString set = sorted(roots);
        // Columns: 部件序 and 字根序 are the roots, 字根序二 their variant forms, 字根組 the sorted set, 字根組二
        // the sorted variants of the set. For R S this gives RS, RS, rS, RS and Sr, since S (5003)
        // sorts before r (5004).
        return {number, glyph, font, kind, roots, roots, variantWritten(roots), set, sorted(variantWritten(set))};
    }

    QHash<QChar, int> numbers;
    QHash<QChar, QChar> alternatives;
};

void build(const std::filesystem::path &folder)
{
    fixtures::buildDatabases(folder);
    dao::DatabaseWriter writer(folder / "glyphkeep.mdb");
    writer.Execute(glyphSchema::schemaScript(u"glyphkeep.mdb"_s));
    writer.Execute(fixtures::fixtureText(u"rows/base-main.sql"_s)); // symbols, fonts and glyphs 1 to 3

    const Keys keys;
    for (auto it = keys.numbers.begin(); it != keys.numbers.end(); ++it)
        writer.Execute(u"INSERT INTO 字根 (字形, 編號) VALUES (?, ?)"_s, {QString(it.key()), it.value()});
    for (auto it = keys.alternatives.begin(); it != keys.alternatives.end(); ++it)
        writer.Execute(u"INSERT INTO 異寫字根 (字根, 異寫) VALUES (?, ?)"_s, {QString(it.key()), QString(it.value())});

    const QString insert = u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序, 字根序二, 字根組, 字根組二)"
                           u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Sorting by code fixes the glyph numbers: the 2,207 component rows take 4 to 2,210 in code
    // order.
    QList<QChar> components = keys.numbers.keys();
    std::sort(components.begin(), components.end());
    qint32 number = firstComponentGlyph;
    for (const QChar c : components)
        writer.Execute(insert, keys.glyphRow(number++, QString(c), 0, 0, QString(c)));
    // The target glyphs have no 字形, font 3 and kind 1.
    writer.Execute(insert, keys.glyphRow(pqGlyph, QVariant(), 3, 1, text({P, Q})));
    writer.Execute(insert, keys.glyphRow(rsGlyph, QVariant(), 3, 1, text({R, S})));
    // Bulk rows continue numbering until rowCount. Fonts cycle 1 to 8, kinds 1 to 3, and both
    // components come from the bulk range, so no bulk row uses a target component.
    for (int i = 0; number <= rowCount; ++i) {
        const QString sequence = QString(component((i * 7) % componentCount)) + component((i * 13 + 1) % componentCount);
        writer.Execute(insert, keys.glyphRow(number++, QVariant(), 1 + i % 8, 1 + i % 3, sequence));
    }
    writer.Finish();
}

} // namespace

const std::filesystem::path &folder()
{
    // The static QTemporaryDir keeps the folder until the process exits.
    static QTemporaryDir dir;
    // The lambda runs on the first call only; later calls return the same built path.
    static const std::filesystem::path path = [] {
        const std::filesystem::path p = dir.path().toStdU16String();
        build(p);
        return p;
    }();
    return path;
}

const TypedFormula &typedFormula(int stage)
{
    // The typed texts exercise the stages in turn. P with joinKind2 fails the kind 1 exact search,
    // yet its 字根序 PQ matches. Q then P matches only the sorted 字根組 PQ. r then S needs the
    // variant-written roots.
    static const TypedFormula formulas[stageCount] = {
        {"one character, by 字形 only", QString(QChar(firstAlternative)), firstComponentGlyph},
        {"exact formula", QChar(P) + joinKind1 + QChar(Q), pqGlyph},
        {"root sequence", QChar(P) + joinKind2 + QChar(Q), pqGlyph},
        {"variant-written roots", QChar(r) + joinKind2 + QChar(S), rsGlyph},
        {"component set", QChar(Q) + joinKind2 + QChar(P), pqGlyph},
        {"variant-written component set", QChar(S) + joinKind2 + QChar(r), rsGlyph},
        {"not found", QChar(X) + joinKind2 + QChar(Y), -1},
        {"not found, unknown components", u"龜"_s + joinKind2 + u"龍"_s + joinKind2 + u"鳥"_s, -1},
    };
    return formulas[stage];
}

} // namespace formulatable
