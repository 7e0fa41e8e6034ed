#pragma once

#include <QString>

#include <array>

// The five rows of the installer, top to bottom: the end-user-defined
// character (EUDC) font and the user tables of four input methods. Each row
// names its controls, the keyboard layout its input method needs, the
// per-user registry value it points at a file, the file the default button
// gives it and what the file dialog offers.
struct InstallRow {
    QString name;           // the row's control names: "chk" + name, "txt" + name, "cmd" + name
    QString caption;        // the check box's caption
    QString layout;         // keyboard layout identifier; empty: always available
    QString key;            // key under HKEY_CURRENT_USER
    QString valueName;      // the value the row sets
    QString defaultFile;    // in the main program's folder, with its leading "/"
    QString dialogFilter;   // the row's kind of file first, every file beside it
    QString dialogFileName; // the name pattern the dialog proposes
};

namespace installRows {

enum Index { Eudc, Cangjie, Phonetic, NewCangjie, NewPhonetic, Count };

const std::array<InstallRow, Count> &rows();

// The face values of the EUDC key that follow the system value when present.
inline const QString mingFace = QStringLiteral("細明體");
inline const QString newMingFace = QStringLiteral("新細明體");
inline const QString kaiFace = QStringLiteral("標楷體");

// The Kai companion of the component font, beside it in the main program's
// folder (the file names are spelt as the font builder writes them).
inline const QString kaiCompanionFile = QStringLiteral("/Gkpeudck.tte");

} // namespace installRows
