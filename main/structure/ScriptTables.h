#pragma once

#include "SharedState.h"

#include <QString>

// What the component search reads for each script: its database, its shared
// recordsets and the font its glyphs are shown in.
struct ScriptTables {
    QString scriptName; // currentScriptName
    SharedState::DatabasePtr SharedState::*database;
    SharedState::RecordsetPtr SharedState::*glyphs;     // 檢字表
    SharedState::RecordsetPtr SharedState::*components; // 字根
    SharedState::RecordsetPtr SharedState::*altForms;   // 異寫字根 (main: currentAltFormRecordset)
    QString fontName;   // the script's font; empty for 楷書, shown in the style font
    QString orderBy;    // ORDER BY list of the search
};

// The tables of one of the five scripts; nullptr for any other name.
const ScriptTables *findScript(const QString &scriptName);
// The tables of 楷書, the regular script.
const ScriptTables &regularScript();
// True for 楷書; the four ancient scripts differ from it in several steps.
bool isRegularScript(const QString &scriptName);
