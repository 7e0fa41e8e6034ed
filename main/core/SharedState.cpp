/*
 * Opens the five glyph databases, reads the font table, opens the shared recordsets and sets their
 * starting indexes, then reads the connection symbols, all into one SharedState. Arrays of member
 * pointers say which database each recordset comes from and which index it starts on. The calls
 * must run in order: OpenDatabases first, then OpenSharedRecordsets. OpenSharedRecordsets returns
 * the 符號 recordset, which LoadConnectionSymbols reads and closes.
 */
#include "SharedState.h"

#include "DBEngine.h"
#include "Database.h"
#include "EngineError.h"
#include "JetError.h"
#include "Recordset.h"

using namespace Qt::StringLiterals;

namespace {

using RecordsetMember = SharedState::RecordsetPtr SharedState::*;
using DatabaseMember = SharedState::DatabasePtr SharedState::*;

// A null recordset member marks a table that no member keeps. OpenSharedRecordsets hands that
// table back to its caller instead.
struct SharedRecordset {
    RecordsetMember recordset; // nullptr: the table 符號, read once and closed
    DatabaseMember database;
    const char16_t *table;
};

// The shared recordsets in the order they are opened.
const SharedRecordset sharedRecordsets[] = {
    {&SharedState::currentGlyphRecordset, &SharedState::mainDatabase, u"檢字表"},
    {&SharedState::symbolClassRecordset, &SharedState::mainDatabase, u"常用符號及部件類型"},
    {nullptr, &SharedState::mainDatabase, u"符號"},
    {&SharedState::kangxiRadicalRecordset, &SharedState::mainDatabase, u"康熙部首"},
    {&SharedState::shuowenRadicalRecordset, &SharedState::mainDatabase, u"說文部首"},
    {&SharedState::currentAltFormRecordset, &SharedState::mainDatabase, u"異寫字根"},
    {&SharedState::mainGlyphRecordset, &SharedState::mainDatabase, u"檢字表"},
    {&SharedState::mainComponentRecordset, &SharedState::mainDatabase, u"字根"},
    {&SharedState::sealGlyphRecordset, &SharedState::sealDatabase, u"檢字表"},
    {&SharedState::sealComponentRecordset, &SharedState::sealDatabase, u"字根"},
    {&SharedState::sealAltFormRecordset, &SharedState::sealDatabase, u"異寫字根"},
    {&SharedState::bronzeGlyphRecordset, &SharedState::bronzeDatabase, u"檢字表"},
    {&SharedState::bronzeSupplementRecordset, &SharedState::bronzeDatabase, u"補遺"},
    {&SharedState::bronzeComponentRecordset, &SharedState::bronzeDatabase, u"字根"},
    {&SharedState::bronzeAltFormRecordset, &SharedState::bronzeDatabase, u"異寫字根"},
    {&SharedState::oracleGlyphRecordset, &SharedState::oracleDatabase, u"檢字表"},
    {&SharedState::oracleComponentRecordset, &SharedState::oracleDatabase, u"字根"},
    {&SharedState::oracleAltFormRecordset, &SharedState::oracleDatabase, u"異寫字根"},
    {&SharedState::chuGlyphRecordset, &SharedState::chuDatabase, u"檢字表"},
    {&SharedState::chuComponentRecordset, &SharedState::chuDatabase, u"字根"},
    {&SharedState::chuAltFormRecordset, &SharedState::chuDatabase, u"異寫字根"},
};

// Indexes are set only after every recordset is open. currentGlyphRecordset and mainGlyphRecordset
// are separate recordsets on the same 檢字表, and each starts on its own index.
struct StartIndex {
    RecordsetMember recordset;
    const char16_t *index;
};

// The indexes set once all shared recordsets are open, in this order.
const StartIndex startIndexes[] = {
    {&SharedState::currentAltFormRecordset, u"字根"},
    {&SharedState::currentGlyphRecordset, u"字形"},
    {&SharedState::mainGlyphRecordset, u"字形"},
    {&SharedState::sealAltFormRecordset, u"字根"},
    {&SharedState::sealGlyphRecordset, u"字形"},
    {&SharedState::bronzeAltFormRecordset, u"字根"},
    {&SharedState::bronzeGlyphRecordset, u"字形"},
    {&SharedState::bronzeSupplementRecordset, u"楷書編號"},
    {&SharedState::oracleAltFormRecordset, u"字根"},
    {&SharedState::oracleGlyphRecordset, u"字形"},
    {&SharedState::chuAltFormRecordset, u"字根"},
    {&SharedState::chuGlyphRecordset, u"字形"},
};

struct DatabaseFile {
    DatabaseMember database;
    const char *fileName;
};

// The files are opened in this order, so a missing seal database stops the loop after mainDatabase
// has already been opened.
const DatabaseFile databaseFiles[] = {
    {&SharedState::mainDatabase, "glyphkeep.mdb"},
    {&SharedState::sealDatabase, "gkpseal.mdb"},
    {&SharedState::bronzeDatabase, "gkpbronz.mdb"},
    {&SharedState::oracleDatabase, "gkpjiagu.mdb"},
    {&SharedState::chuDatabase, "gkpchu.mdb"},
};

// How a program folder gets its databases when it has none.
const QString missingDatabaseHint =
    u" The default glyph databases are built into the program folder by scripts/run.sh"
    " (see the README: \"The default databases\")."_s;

} // namespace

SharedState::SharedState() = default;
SharedState::~SharedState() = default;

void SharedState::OpenDatabases(const std::filesystem::path &programFolder)
{
    // The engine is created once and kept, so a later call reuses it.
    if (!engine)
        engine = std::make_unique<dao::DBEngine>();
    for (const DatabaseFile &file : databaseFiles) {
        try {
            this->*file.database = engine->OpenDatabase(programFolder / file.fileName);
        } catch (const dao::EngineError &error) {
            // Only a missing file gets the hint appended. Any other engine error is rethrown
            // unchanged. The error number stays the same in both cases.
            if (error.Number() != int(dao::JetError::FileNotFound))
                throw;
            throw dao::EngineError(error.Number(), error.Description() + missingDatabaseHint);
        }
    }
    // The font table is read from mainDatabase, so this call must follow the opening of the main
    // database.
    LoadFontTable();
}

void SharedState::LoadFontTable()
{
    auto fonts = mainDatabase->OpenRecordset(u"字體"_s);
    // A row numbered outside 0 to fontCount - 1 is skipped. If two rows share a number, the later
    // row's name wins.
    for (fonts->MoveFirst(); !fonts->Eof(); fonts->MoveNext()) {
        // The table holds the numbers 0 to 20; rows outside are not used.
        const int number = fonts->Fields(u"編號"_s).toInt();
        if (number >= 0 && number < fontCount)
            fontNameTable[number] = fonts->Fields(u"名稱"_s).toString();
    }
    fonts->Close();
}

SharedState::RecordsetPtr SharedState::OpenSharedRecordsets()
{
    RecordsetPtr symbols;
    for (const SharedRecordset &shared : sharedRecordsets) {
        // The ternary stores the recordset in its member, or in the local symbols for the 符號 row.
        auto recordset = (this->*shared.database)->OpenRecordset(QString::fromUtf16(shared.table));
        (shared.recordset ? this->*shared.recordset : symbols) = std::move(recordset);
    }
    for (const StartIndex &start : startIndexes)
        (this->*start.recordset)->setIndex(QString::fromUtf16(start.index));
    return symbols;
}

void SharedState::LoadConnectionSymbols(dao::Recordset &symbols)
{
    // Exactly the first 14 rows in table order, whatever follows them.
    symbols.MoveFirst();
    // Reads exactly connectionSymbolCount rows, starting from the first. A row whose 編號 is outside
    // 1 to that count is passed over, and a number seen twice keeps the later 字形.
    for (int row = 0; row < connectionSymbolCount; ++row) {
        const int number = symbols.Fields(u"編號"_s).toInt();
        if (number >= 1 && number <= connectionSymbolCount)
            connectionSymbols[number] = symbols.Fields(u"字形"_s).toString();
        symbols.MoveNext();
    }
    symbols.Close();
}

bool SharedState::glyphWindowOpen(WindowKind kind) const
{
    // Only the five kinds listed keep an open flag here. The derivation kind, the palette kinds
    // and any other kind report false.
    switch (kind) {
    case windowKind::structure:
        return structureWindowOpen;
    case windowKind::variantTable:
        return variantTableWindowOpen;
    case windowKind::variantComponent:
        return variantComponentWindowOpen;
    case windowKind::evolution:
        return evolutionWindowOpen;
    case windowKind::index:
        return indexWindowOpen;
    default:
        return false;
    }
}
