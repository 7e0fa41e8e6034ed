#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <optional>

// The user's end-user-defined character font as fontconfig sees it: a file
// of the user's fontconfig folder that adds the font's folder and appends
// its family to 細明體, 新細明體, 標楷體 and the generic families, so that
// every program that asks for those faces finds the font's characters where
// the faces' own fonts have none. Programs read it when they next start.
namespace eudcFontconfig {

// $XDG_CONFIG_HOME/fontconfig/conf.d/61-glyphkeep-eudc.conf (by default
// under ~/.config), after the program's own 60-glyphkeep.conf.
std::filesystem::path userFile();

// The family name of the font in the file (its first face); nullopt when the
// file is not a font fontconfig can read.
std::optional<QString> fontFamily(const QString &fontFile);

struct Link {
    QString font;      // the file linked to the Ming faces and the generic families
    QString kaiFont;   // the file linked to 標楷體
    QString family;    // their family names
    QString kaiFamily;
};

// The file's text for the link: every path and family XML-escaped, the
// fonts' folders as absolute paths.
QByteArray fileText(const Link &link);

// Writes the file for the font and its Kai companion; when the companion is
// not a readable font, the font goes to 標楷體 as well. False when the font
// cannot be read or the file cannot be written.
bool write(const QString &font, const QString &kaiCompanion);

// Removes the file; true when it is gone.
bool remove();

} // namespace eudcFontconfig
