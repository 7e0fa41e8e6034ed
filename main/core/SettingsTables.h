#pragma once

#include "SettingsStore.h"
#include "WindowKind.h"

#include <QString>

#include <array>

// The keys of the settings file that come in tables, each in the order the
// file is read and written and the store keeps them.

// Section 字集: one flag per glyph set or script, recording the check mark of
// its menu item.
struct GlyphSetKey {
    QString key;
    QString menuItem;
};
extern const std::array<GlyphSetKey, 9> glyphSetKeys;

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

// Section 選項: one flag per option menu item. Keys 金文編 and 楚系簡帛文字編
// also stand in 字集; they are different settings.
struct OptionKey {
    QString key;
    QString menuItem;
};
extern const std::array<OptionKey, 24> optionKeys;

// The position of a 選項 key in optionKeys and optionSettings; -1 for none.
int optionKeyIndex(const QString &key);

// The index in windowSections (and windowSettingRecords) of the window of
// this kind; -1 for the main window and any kind that has no section.
int windowSectionOf(WindowKind kind);
