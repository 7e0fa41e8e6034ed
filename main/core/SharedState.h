#pragma once

#include "SettingsStore.h"
#include "WindowKind.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace dao {
class DBEngine;
class Database;
class Recordset;
} // namespace dao

// Everything the windows and procedures of the main program share: the five
// glyph databases, the recordsets opened once at start-up, and the shared
// variables. One object, made at start-up on the program folder (tests make
// their own on a fixture folder). Main thread only.
//
// Numbers that the system keeps as 16-bit integers are int16_t here; glyph
// numbers are 32-bit.
struct SharedState {
    using RecordsetPtr = std::shared_ptr<dao::Recordset>;
    using DatabasePtr = std::shared_ptr<dao::Database>;

    static constexpr qint32 noGlyphNumber = -999999;
    static constexpr int connectionSymbolCount = 14;
    static constexpr int fontCount = 21; // 字體 0 to 20

    SharedState();
    ~SharedState();
    SharedState(const SharedState &) = delete;
    SharedState &operator=(const SharedState &) = delete;

    // Opens the five databases of the program folder, in the order main, seal,
    // bronze, oracle bone, Chu; then loads the font-name table. Engine errors
    // pass to the caller; that of a missing file also says how the default
    // databases are built.
    void OpenDatabases(const std::filesystem::path &programFolder);
    // fontNameTable from table 字體 of the main database.
    void LoadFontTable();
    // Opens the 21 table recordsets in their fixed order, then sets their
    // indexes in their fixed order. Returns the recordset of table 符號, which
    // only LoadConnectionSymbols reads.
    RecordsetPtr OpenSharedRecordsets();
    // connectionSymbols from the first 14 rows of 符號 (編號 as the index,
    // 字形 as the text); closes the recordset.
    void LoadConnectionSymbols(dao::Recordset &symbols);

    // The open flag of a glyph window (kinds 12 to 16); false for any other kind.
    bool glyphWindowOpen(WindowKind kind) const;

    // Databases.
    std::unique_ptr<dao::DBEngine> engine;
    DatabasePtr mainDatabase;
    DatabasePtr sealDatabase;
    DatabasePtr bronzeDatabase;
    DatabasePtr oracleDatabase;
    DatabasePtr chuDatabase;

    // Shared recordsets. currentGlyphRecordset starts as a recordset of its
    // own; once re-pointed it is the very object mainGlyphRecordset holds.
    RecordsetPtr currentGlyphRecordset;
    RecordsetPtr symbolClassRecordset;
    RecordsetPtr kangxiRadicalRecordset;
    RecordsetPtr shuowenRadicalRecordset;
    RecordsetPtr currentAltFormRecordset;
    RecordsetPtr mainGlyphRecordset;
    RecordsetPtr mainComponentRecordset;
    RecordsetPtr sealGlyphRecordset;
    RecordsetPtr sealComponentRecordset;
    RecordsetPtr sealAltFormRecordset;
    RecordsetPtr bronzeGlyphRecordset;
    RecordsetPtr bronzeSupplementRecordset;
    RecordsetPtr bronzeComponentRecordset;
    RecordsetPtr bronzeAltFormRecordset;
    RecordsetPtr oracleGlyphRecordset;
    RecordsetPtr oracleComponentRecordset;
    RecordsetPtr oracleAltFormRecordset;
    RecordsetPtr chuGlyphRecordset;
    RecordsetPtr chuComponentRecordset;
    RecordsetPtr chuAltFormRecordset;

    // Shared variables, with their values before start-up sets anything.
    WindowKind activeWindowKind = 0;
    std::int16_t focusedFieldId = 0;
    QString defaultFontName;
    QString currentScriptName;
    QString fontName;
    std::int16_t fontSize = 0;
    bool strokeFiltersArmed = false;
    std::array<QString, connectionSymbolCount + 1> connectionSymbols; // 1 to 14; 0 unused
    bool derivationWindowOpen = false;
    bool structureWindowOpen = false;
    bool variantTableWindowOpen = false;
    bool variantComponentWindowOpen = false;
    bool evolutionWindowOpen = false;
    bool indexWindowOpen = false;
    std::array<QString, windowKind::index + 1> windowNames; // 1 to 10 the symbol classes
    WindowKind pendingWindowKind = 0;
    qint32 loadedGlyphCount = 0;
    std::array<QString, fontCount> fontNameTable;
    qint32 currentGlyphNumber = 0;
    std::int16_t startupRestoreDone = 0;
    std::int16_t browseLayout = 0;
    std::int16_t simpleBrowseMode = 0; // -1 until a layout dialog was used
    bool browseLayoutChosen = false;
    QString derivationStatusText;
    QString glyphWindowStatusText;
    QString examplesStatusText;
    QString variantStatusText;
    QString searchFieldName;
    QString dragText;

    // The values read from the settings file.
    SettingsStore settings;
};
