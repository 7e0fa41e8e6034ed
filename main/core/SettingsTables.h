#pragma once

#include "ScriptTables.h"
#include "SettingsStore.h"
#include "WindowKind.h"

#include <QString>

#include <array>

// The keys of the settings file that come in tables, each in the order the
// file is read and written and the store keeps them.

// Section 字集: one flag per glyph set or script, recording the check mark of
// its menu item, keyed by glyphSetChoices (ScriptTables.h).

// One section per child window, holding its WindowSettingRecord. The
// component palette has one section whatever symbol class (kinds 1 to 10) it
// shows.
struct WindowSection {
    QString section;
    QString window;
    WindowKind firstKind;
    WindowKind lastKind;
};
extern const std::array<WindowSection, 7> windowSections;

// The keys of a window section, one per field of the record.
struct WindowRecordKey {
    QString key;
    QString WindowSettingRecord::*field;
};
extern const std::array<WindowRecordKey, 6> windowRecordKeys;

// The keys of section 選項, named after the key, in the file's order.
enum class Option : std::size_t {
    逐級列出, 部件順序, 異寫部件, 解形列出, 遠東漢語大字典, 建宏漢語大字典, 中文大辭典, 說文解字詁林,
    中華說文解字, 金文編, 金文詁林, 金文器號, 金文引得, 甲骨刻辭類纂, 甲骨文字詁林, 甲骨文字集釋,
    楚系簡帛文字編, 楚系文字出處, Unicode, Big5, 甲骨文演變, 金文演變, 楚系文字演變, 小篆演變,
};

// Section 選項: one flag per option menu item. Keys 金文編 and 楚系簡帛文字編
// also stand in 字集; they are different settings.
struct OptionKey {
    Option option;
    QString key;
    QString menuItem;
};
extern const std::array<OptionKey, std::size_t(Option::小篆演變) + 1> optionKeys;

// The stored flag of one 選項 key.
QString &optionSetting(SettingsStore &store, Option option);
const QString &optionSetting(const SettingsStore &store, Option option);

// The index in windowSections (and windowSettingRecords) of the window of
// this kind; -1 for the main window and any kind that has no section.
int windowSectionOf(WindowKind kind);
