#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace glyphoffice {

// The command line on which the add-in inside the office starts the program
// glyphoffice of the program folder for a conversion item:
//
//   glyphoffice office SOCKET FRAME ITEM
//
// SOCKET is where the office accepts the program's connection, FRAME the
// one-time name the command's frame is offered under there, ITEM the Tools
// item (1 to 3).
struct ToolItemCommand {
    QString socket;
    QString frameName;
    int toolItem = 0;

    QStringList arguments() const;
    // nullopt for another command line.
    static std::optional<ToolItemCommand> parse(const QStringList& arguments);
};

// The program's file name in the program folder.
inline const QString OutsideProgramName = QStringLiteral("glyphoffice");

} // namespace glyphoffice
