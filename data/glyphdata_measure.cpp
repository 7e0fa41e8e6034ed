// glyphdata_measure [source options] PROGRAM_FOLDER: measures the default
// databases of a program folder as the main program reads them, and against
// the sources they were built from (the options of glyphdata).
// - Formulas: how many standard Big5 characters (rows with a BIG5 code) have
//   a formula, and for how many of those typing the formula that
//   ComposeFormula gives for the row finds that very row through
//   AnalyseFormula.
// - Look-alike components: of the standard characters whose formula holds a
//   component that looks like a standard character (one that the Taiwan
//   standard writes as it, or one that 異寫字根 ties to it and that is no
//   CJK unified ideograph itself, such as ⺼ and 月), how many typing the
//   formula with that standard character finds; and of all standard
//   characters, how many typing their formula in standard characters only
//   (no private-use component) finds.
// - Components: for 木, 口 and 氵, how many rows hold the component in their
//   部件序 or 字根序 (what a component search over those fields can list).
// - Structure trees: the rows that the structure window lists for the
//   standard characters (one per character of 部件序, a repeat symbol with
//   its component), and how many of them are composition symbols or other
//   components without a glyph row (shown as not found).
// - Variant groups: how many groups of each size, and the largest ten with
//   their members.
// - Cangjie codes: agreement of 倉頡 with Unihan's kCangjie where both have
//   one, and the disagreements with the codes libcangjie gives.
// - Stroke counts: agreement of 筆畫 with the Taiwan standard's count (the
//   stroke sequences), and where Unihan's kTotalStrokes differs.
#include "CangjieCodes.h"
#include "ComposeFormula.h"
#include "CompositionSymbols.h"
#include "Database.h"
#include "EngineError.h"
#include "FormulaAnalysis.h"
#include "LookAlikeComponents.h"
#include "Recordset.h"
#include "SharedState.h"
#include "SourceData.h"
#include "SourceError.h"
#include "SourceOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

#include <iostream>
#include <map>

using namespace Qt::StringLiterals;

namespace {

std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}

QString percent(int part, int whole)
{
    return QString::number(100.0 * part / std::max(whole, 1), 'f', 2) + u" %"_s;
}

// The first 40 of a list, and how many more there are.
QString listed(const QStringList &items)
{
    constexpr qsizetype shown = 40;
    return items.mid(0, shown).join(u", "_s)
           + (items.size() > shown ? u" and "_s + QString::number(items.size() - shown) + u" more"_s : QString());
}

// A standard Big5 character's row as the measures read it.
struct StandardRow {
    int number = 0;
    QString glyph;
    char32_t character = 0; // Unicode
    QVariant kind;          // 連接符號
    QVariant sequence;      // 部件序
    QVariant strokes;       // 筆畫
    QString cangjie;        // 倉頡
};

std::vector<StandardRow> standardRows(SharedState &state)
{
    const auto rows = state.mainDatabase->OpenRecordset(
        u"SELECT 編號, 字形, Unicode, 連接符號, 部件序, 筆畫, 倉頡 FROM 檢字表 WHERE BIG5 IS NOT NULL ORDER BY 編號"_s);
    std::vector<StandardRow> standard;
    for (; !rows->Eof(); rows->MoveNext()) {
        standard.push_back({rows->Fields(0).toInt(), rows->Fields(1).toString(),
                            char32_t(rows->Fields(2).toString().toUInt(nullptr, 16)), rows->Fields(3), rows->Fields(4),
                            rows->Fields(5), rows->Fields(6).toString()});
    }
    return standard;
}

void measureFormulas(SharedState &state, const std::vector<StandardRow> &standard)
{
    int withFormula = 0;
    QStringList missed;
    QElapsedTimer clock;
    clock.start();
    for (const StandardRow &row : standard) {
        if (row.kind.isNull() || row.kind.toInt() == 0)
            continue;
        ++withFormula;
        const QString typed = ComposeFormula(state, row.kind, row.sequence);
        if (AnalyseFormula(state, typed).number != row.number)
            missed.append(row.glyph + (row.kind.toInt() == 9 ? u"(root)"_s : QString()));
    }
    const int found = withFormula - int(missed.size());
    std::cout << standard.size() << " standard characters, " << withFormula << " with a formula; typing the formula finds "
              << found << " (" << percent(found, withFormula) << "), "
              << double(clock.elapsed()) / std::max(withFormula, 1) << " ms per analysis; not found: " << listed(missed)
              << '\n';
}

bool isUnifiedIdeograph(QChar c)
{
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF);
}

bool holdsPrivateUse(const QString &formula)
{
    return std::any_of(formula.begin(), formula.end(),
                       [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF && !compositionSymbols::isCompositionSymbol(c); });
}

bool writtenWithStandardLookAlike(const SourceData &sources, char32_t character)
{
    const QList<uint> sequence = sources.ids.value(sources.dataCharacter(character)).toUcs4();
    return std::any_of(std::begin(writtenAsStandard), std::end(writtenAsStandard),
                       [&](const LookAlike &same) { return sequence.contains(same.component); });
}

void measureLookAlikes(SharedState &state, const std::vector<StandardRow> &standard, const SourceData &sources)
{
    QHash<QChar, QChar> lookAlikes;
    const auto altForms = state.mainDatabase->OpenRecordset(u"SELECT 字根, 異寫 FROM 異寫字根"_s);
    for (; !altForms->Eof(); altForms->MoveNext()) {
        const QString component = altForms->Fields(0).toString();
        const QString standard = altForms->Fields(1).toString();
        if (component.size() == 1 && standard.size() == 1 && !isUnifiedIdeograph(component[0]))
            lookAlikes.insert(component[0], standard[0]);
    }
    // Databases that keep such a component apart write it by a code of its own.
    for (const LookAlike &same : writtenAsStandard) {
        const auto own = state.mainDatabase->OpenRecordset(u"SELECT 字形 FROM 檢字表 WHERE Unicode = ?"_s,
                                                           {QString::number(uint(same.component), 16).toUpper()});
        if (!own->Eof())
            lookAlikes.insert(own->Fields(0).toString().front(), QChar(same.standard));
    }
    int holding = 0;
    int foundByLookAlike = 0;
    int foundInStandard = 0;
    QStringList missed;
    for (const StandardRow &row : standard) {
        if (row.kind.isNull() || row.kind.toInt() == 0)
            continue;
        const QString formula = ComposeFormula(state, row.kind, row.sequence);
        QString typed = formula;
        for (QChar &c : typed)
            c = lookAlikes.value(c, c);
        const bool found = AnalyseFormula(state, typed).number == row.number;
        if (typed != formula || writtenWithStandardLookAlike(sources, row.character)) {
            ++holding;
            foundByLookAlike += found ? 1 : 0;
            if (!found)
                missed.append(row.glyph);
        }
        foundInStandard += found && !holdsPrivateUse(typed) ? 1 : 0;
    }
    std::cout << "Look-alike components: " << holding << " standard characters hold one; typing the standard character finds "
              << foundByLookAlike << " (" << percent(foundByLookAlike, holding) << "); not found: " << listed(missed)
              << "\nTyped in standard characters only, the formula finds " << foundInStandard << " of " << standard.size()
              << " standard characters (" << percent(foundInStandard, int(standard.size())) << ")\n";
}

void measureComponents(SharedState &state)
{
    const QStringList components = {u"木"_s, u"口"_s, u"氵"_s};
    QList<int> counts(components.size());
    const auto rows = state.mainDatabase->OpenRecordset(u"SELECT 部件序, 字根序 FROM 檢字表"_s);
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString sequence = rows->Fields(0).toString();
        const QString roots = rows->Fields(1).toString();
        for (qsizetype i = 0; i < components.size(); ++i)
            counts[i] += sequence.contains(components[i]) || roots.contains(components[i]) ? 1 : 0;
    }
    for (qsizetype i = 0; i < components.size(); ++i)
        std::cout << components[i] << ": " << counts[i] << " rows hold it in 部件序 or 字根序\n";
}

void measureCangjie(const std::vector<StandardRow> &standard, const SourceData &sources)
{
    int compared = 0;
    QStringList disagreements;
    for (const StandardRow &row : standard) {
        const char32_t data = sources.dataCharacter(row.character);
        const QString unihanCode = sources.unihan.value(unihan::cangjie, data);
        if (row.cangjie.isEmpty() || unihanCode.isEmpty())
            continue;
        ++compared;
        if (row.cangjie != unihanCode) {
            const QStringList codes = sources.cangjie.value(row.character, sources.cangjie.value(data));
            disagreements.append(row.glyph + u' ' + row.cangjie + u" (libcangjie "_s + codes.join(u'/') + u", Unihan "_s
                                 + unihanCode + u')');
        }
    }
    std::cout << "倉頡: " << compared - disagreements.size() << " of " << compared
              << " agree with Unihan's kCangjie (" << percent(compared - int(disagreements.size()), compared)
              << "); disagreements: " << listed(disagreements) << '\n';
}

void measureStructureRows(SharedState &state, const std::vector<StandardRow> &standard)
{
    QSet<QChar> glyphs;
    const auto rows = state.mainDatabase->OpenRecordset(u"SELECT 字形 FROM 檢字表"_s);
    for (; !rows->Eof(); rows->MoveNext())
        if (const QString glyph = rows->Fields(0).toString(); !glyph.isEmpty())
            glyphs.insert(glyph[0]);
    int treeRows = 0;
    int missingSymbols = 0;
    int missingComponents = 0;
    for (const StandardRow &row : standard) {
        const QString sequence = row.sequence.toString();
        for (qsizetype i = 0; i < sequence.size(); ++i, ++treeRows) {
            if (compositionSymbols::isRepeatSymbol(sequence[i]))
                ++i;
            else if (sequence[i] == QChar(compositionSymbols::numberedGlyph) || glyphs.contains(sequence[i]))
                continue;
            else if (compositionSymbols::isCompositionSymbol(sequence[i]))
                ++missingSymbols;
            else
                ++missingComponents;
        }
    }
    std::cout << "結構: " << treeRows << " tree rows under the standard characters; not found: " << missingSymbols
              << " composition symbols, " << missingComponents << " components\n";
}

// The glyph text of a row: 字形, else its formula.
QString glyphText(SharedState &state, const dao::Recordset &row)
{
    const QString glyph = row.Fields(u"字形"_s).toString();
    return glyph.isEmpty() ? ComposeFormula(state, row.Fields(u"連接符號"_s), row.Fields(u"部件序"_s)) : glyph;
}

void measureVariantGroups(SharedState &state)
{
    const auto rows = state.mainDatabase->OpenRecordset(
        u"SELECT 異體字表.組號, 檢字表.字形, 檢字表.連接符號, 檢字表.部件序 FROM 異體字表 "
        u"INNER JOIN 檢字表 ON 檢字表.編號 = 異體字表.編號 ORDER BY 異體字表.組號, 異體字表.形碼"_s);
    std::map<int, QString> members;
    for (; !rows->Eof(); rows->MoveNext())
        members[rows->Fields(0).toInt()] += glyphText(state, *rows);
    std::map<qsizetype, int> sizes;
    std::vector<QString> largest;
    for (const auto &[group, glyphs] : members) {
        ++sizes[glyphs.size()];
        largest.push_back(glyphs);
    }
    std::stable_sort(largest.begin(), largest.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    largest.resize(std::min(largest.size(), size_t(10)));
    QStringList histogram;
    for (const auto &[size, count] : sizes)
        histogram.append(QString::number(count) + u" of "_s + QString::number(size));
    std::cout << "異體字表: " << members.size() << " groups (" << histogram.join(u", "_s) << " members); the largest: "
              << QStringList(largest.begin(), largest.end()).join(u", "_s) << '\n';
}

// Unihan's count for Taiwan: the second of two values, else the only one.
int unihanStrokes(const SourceData &sources, char32_t character)
{
    const QStringList values = sources.unihan.value(unihan::totalStrokes, character).split(u' ', Qt::SkipEmptyParts);
    return values.isEmpty() ? 0 : values.constLast().toInt();
}

void measureStrokes(const std::vector<StandardRow> &standard, const SourceData &sources)
{
    int agreeing = 0;
    QStringList unihanDiffers;
    for (const StandardRow &row : standard) {
        const char32_t data = sources.dataCharacter(row.character);
        const int reference = sources.strokes.strokeCount(data);
        agreeing += !row.strokes.isNull() && row.strokes.toInt() == reference ? 1 : 0;
        if (const int unihan = unihanStrokes(sources, data); unihan != 0 && unihan != reference)
            unihanDiffers.append(row.glyph + u' ' + QString::number(reference) + u'/' + QString::number(unihan));
    }
    std::cout << "筆畫: " << agreeing << " of " << standard.size() << " agree with the Taiwan standard ("
              << percent(agreeing, int(standard.size())) << "); Unihan's kTotalStrokes differs for "
              << unihanDiffers.size() << " (standard/Unihan): " << listed(unihanDiffers) << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Measures the default glyph databases against their sources."_s);
    parser.addHelpOption();
    const SourceOptions sourceOptions(parser);
    parser.addPositionalArgument(u"folder"_s, u"The program folder that holds the databases."_s);
    parser.process(app);
    const std::optional<SourcePaths> paths = sourceOptions.paths(parser);
    if (parser.positionalArguments().size() != 1 || !paths)
        parser.showHelp(2);
    try {
        const SourceData sources = readSources(*paths);
        SharedState state;
        state.OpenDatabases(pathOf(parser.positionalArguments().constFirst()));
        state.LoadConnectionSymbols(*state.OpenSharedRecordsets());
        const std::vector<StandardRow> standard = standardRows(state);
        measureFormulas(state, standard);
        measureLookAlikes(state, standard, sources);
        measureComponents(state);
        measureStructureRows(state, standard);
        measureVariantGroups(state);
        measureCangjie(standard, sources);
        measureStrokes(standard, sources);
    } catch (const dao::EngineError &error) {
        std::cerr << "glyphdata_measure: " << error.what() << '\n';
        return 1;
    } catch (const SourceError &error) {
        std::cerr << "glyphdata_measure: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
