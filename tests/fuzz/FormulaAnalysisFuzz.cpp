// The analysis of typed formula text on any text, over the fixture databases:
// it ends quietly whatever the text (no error escapes it).
#include "FixtureDatabases.h"
#include "FormulaAnalysis.h"
#include "FuzzInput.h"
#include "Recordset.h"
#include "SharedState.h"

#include <QTemporaryDir>

namespace {

// The state as start-up leaves it, on the base fixture rows; made once.
SharedState &fixtureState()
{
    static QTemporaryDir folder;
    static SharedState state;
    static const bool opened = [] {
        const std::filesystem::path path = folder.path().toStdU16String();
        fixtures::buildDatabases(path, {{QStringLiteral("glyphkeep.mdb"),
                                         fixtures::fixtureText(QStringLiteral("rows/base-main.sql"))}});
        state.OpenDatabases(path);
        state.LoadConnectionSymbols(*state.OpenSharedRecordsets());
        return true;
    }();
    (void)opened;
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SharedState &state = fixtureState();
    const QString text = fuzz::utf16Of(data, size);
    FormulaKeyOf(state, text);
    const FormulaAnalysisResult result = AnalyseFormula(state, text);
    if (result.glyphText && result.number != 0)
        fuzz::fail("a glyph text comes with number 0", text);
    return 0;
}
