#pragma once

#include "InstallRows.h"

#include <QList>
#include <QString>
#include <Qt>

#include <array>
#include <optional>

// What the installer's window holds for one row when the install button is
// pressed.
struct RowChoice {
    Qt::CheckState state = Qt::PartiallyChecked; // checked: set; unchecked: remove; grey: leave
    bool enabled = true;                         // false: an input method that is not installed
    QString text;                                // the row's file
};
using RowChoices = std::array<RowChoice, installRows::Count>;

// Applies every row in the table's order, skipping disabled rows:
// - EUDC row: the key is opened, or created when missing. Checked: the
//   system value and the face values present (細明體, 新細明體, 標楷體) name
//   the row's file, and the user's fontconfig file links it; when the file
//   is the component font of the main program's folder (compared without
//   case), 標楷體 gets its Kai companion instead. Unchecked: the system value
//   becomes empty, the face values present are deleted and the fontconfig
//   file removed. Grey: nothing more.
// - Input-method rows: the key is opened or created; checked: the row's value
//   names the file; unchecked: the value is deleted; grey: nothing more.
// `mainProgramFolder` has no trailing "/"; nullopt when unknown (no
// component font then). Returns the checked and unchecked rows of which some
// step failed, in the table's order; a row that fails writes nothing of its
// own (the values it changed are put back, and a file that is no font fails
// before anything is written: see eudcFontCheck), and every other row is
// still made. (A grey
// row asks for nothing: a key it could not create is no failure.)
QList<installRows::Index> InstallSettings(const RowChoices &rows, const std::optional<QString> &mainProgramFolder);

// The EUDC row's font and the font its 標楷體 face gets: the component font
// of the main program's folder and its Kai companion when the row's text
// names that font (compared without case), else the row's text for both.
struct EudcFiles {
    QString font;
    QString companion;
};
EudcFiles eudcFiles(const QString &rowText, const std::optional<QString> &mainProgramFolder);
