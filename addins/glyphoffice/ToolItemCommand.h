#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace glyphoffice {

// The command lines on which the add-in inside the office starts the program
// glyphoffice of the program folder for its conversion items:
//
//   glyphoffice office SOCKET FRAME ITEM
//
// runs one item: SOCKET is where the office accepts the program's
// connection, FRAME the one-time name the command's frame is offered under
// there, ITEM the Tools item (1 to 3).
//
//   glyphoffice serve SOCKET
//
// stays connected to the office at SOCKET and runs one item per line of its
// standard input ("FRAME ITEM", the request line), answering each with a
// line there when its run has ended; it ends with its input.
//
//   glyphoffice help FILE
//
// shows the help document FILE for the add-in's help item, in the desktop's
// viewer or, where the desktop has none, in a window of its own (no Qt
// window runs inside the office).
struct ToolItemCommand {
    QString socket;
    QString frameName;
    int toolItem = 0;

    QStringList arguments() const;
    // nullopt for another command line.
    static std::optional<ToolItemCommand> parse(const QStringList& arguments);

    QByteArray requestLine() const;
    // The command of a request line to the program serving at `socket`;
    // nullopt for another line.
    static std::optional<ToolItemCommand> parseRequest(const QString& socket, const QByteArray& line);
};

// glyphoffice serve SOCKET
struct ServeCommand {
    QString socket;

    QStringList arguments() const;
    // nullopt for another command line.
    static std::optional<ServeCommand> parse(const QStringList& arguments);
};

// glyphoffice help FILE
struct HelpCommand {
    QString file;

    QStringList arguments() const;
    // nullopt for another command line.
    static std::optional<HelpCommand> parse(const QStringList& arguments);
};

// The program's file name in the program folder.
inline const QString OutsideProgramName = QStringLiteral("glyphoffice");

} // namespace glyphoffice
