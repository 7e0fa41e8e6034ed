// glyphdata_measure PROGRAM_FOLDER: measures the default databases of a
// program folder as the main program reads them.
// - Formulas: how many standard Big5 characters (rows with a BIG5 code) have
//   a formula, and for how many of those typing the formula that
//   ComposeFormula gives for the row finds that very row through
//   AnalyseFormula.
// - Components: for 木, 口 and 氵, how many rows hold the component in their
//   部件序 or 字根序 (what a component search over those fields can list).
#include "ComposeFormula.h"
#include "Database.h"
#include "EngineError.h"
#include "FormulaAnalysis.h"
#include "Recordset.h"
#include "SharedState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

void measureFormulas(SharedState &state)
{
    const auto rows = state.mainDatabase->OpenRecordset(
        u"SELECT 編號, 連接符號, 部件序 FROM 檢字表 WHERE BIG5 IS NOT NULL ORDER BY 編號"_s);
    int standard = 0;
    int withFormula = 0;
    int found = 0;
    QElapsedTimer clock;
    clock.start();
    for (; !rows->Eof(); rows->MoveNext()) {
        ++standard;
        const QVariant kind = rows->Fields(1);
        if (kind.isNull() || kind.toInt() == 0)
            continue;
        ++withFormula;
        const QString typed = ComposeFormula(state, kind, rows->Fields(2));
        if (AnalyseFormula(state, typed).number == rows->Fields(0).toInt())
            ++found;
    }
    std::cout << standard << " standard characters, " << withFormula << " with a formula; typing the formula finds "
              << found << " (" << 100.0 * found / std::max(withFormula, 1) << " %), "
              << double(clock.elapsed()) / std::max(withFormula, 1) << " ms per analysis\n";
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
        std::cout << components[i].toStdString() << ": " << counts[i] << " rows hold it in 部件序 or 字根序\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::cerr << "usage: glyphdata_measure PROGRAM_FOLDER\n";
        return 2;
    }
    try {
        SharedState state;
        state.OpenDatabases(app.arguments()[1].toStdU16String());
        state.LoadConnectionSymbols(*state.OpenSharedRecordsets());
        measureFormulas(state);
        measureComponents(state);
    } catch (const dao::EngineError &error) {
        std::cerr << "glyphdata_measure: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
