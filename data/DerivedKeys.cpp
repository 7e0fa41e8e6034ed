#include "DerivedKeys.h"

#include "CompositionSymbols.h"
#include "DBEngine.h"
#include "Database.h"
#include "DatabaseFiles.h"
#include "EngineError.h"
#include "FormulaAnalysis.h"
#include "MainTables.h"
#include "Recordset.h"
#include "SharedState.h"

#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The components of a formula sequence in order, each repeat unit written out
// and the other symbols left out.
QString componentsOf(const QString &sequence)
{
    QString components;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        const QChar c = sequence[i];
        if (compositionSymbols::isRepeatSymbol(c) && i + 1 < sequence.size())
            components += QString(sequence[++i]).repeated(compositionSymbols::repeatCount(c));
        else if (!compositionSymbols::isCompositionSymbol(c))
            components += c;
    }
    return components;
}

// The main database opened as start-up opens it, as far as the key procedures
// read it.
void openMainDatabase(SharedState &state, const std::filesystem::path &file)
{
    state.engine = std::make_unique<dao::DBEngine>();
    state.mainDatabase = state.engine->OpenDatabase(file);
    state.currentGlyphRecordset = state.mainDatabase->OpenRecordset(u"檢字表"_s);
    state.currentGlyphRecordset->setIndex(u"字形"_s);
    state.currentAltFormRecordset = state.mainDatabase->OpenRecordset(u"異寫字根"_s);
    state.currentAltFormRecordset->setIndex(u"字根"_s);
    state.LoadConnectionSymbols(*state.mainDatabase->OpenRecordset(u"符號"_s));
}

// A key the procedures refuse stays empty.
template<typename Procedure>
QString keyOrEmpty(Procedure procedure)
{
    try {
        return procedure();
    } catch (const dao::EngineError &) {
        return {};
    }
}

} // namespace

int computeDerivedKeys(MainTables &tables)
{
    for (GlyphRow &row : tables.glyphs)
        row.rootSequence = row.isRoot() ? QString(row.glyph) : componentsOf(row.formula.sequence);
    // A symbol row's root sequence stays empty: a typed key that holds the
    // symbol gains nothing from it, as if it had no row.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder for the first version of glyphkeep.mdb");
    const std::filesystem::path firstVersion = std::filesystem::path(folder.path().toStdU16String()) / "glyphkeep.mdb";
    writeMainDatabase(firstVersion, tables);

    SharedState state;
    openMainDatabase(state, firstVersion);
    int refused = 0;
    for (GlyphRow &row : tables.glyphs) {
        if (row.symbol)
            continue;
        row.variantSequence = VariantWrittenRoots(state, row.formula.sequence);
        if (!row.isRoot()) {
            row.rootSequence = keyOrEmpty([&] { return RootSequence(state, row.formula.sequence); });
            refused += row.rootSequence.isEmpty() ? 1 : 0;
        }
        row.variantRootSequence = VariantWrittenRoots(state, row.rootSequence);
        row.componentSet = keyOrEmpty([&] { return ComponentSet(state, row.rootSequence); });
        row.variantComponentSet =
            row.componentSet.isEmpty() ? QString() : keyOrEmpty([&] { return VariantComponentSet(state, row.componentSet); });
    }
    state.mainDatabase->Close();
    return refused;
}
