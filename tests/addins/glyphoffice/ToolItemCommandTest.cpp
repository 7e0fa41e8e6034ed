// The command lines and request lines on which the add-in inside the office
// hands its conversion items to glyphoffice: what is taken, and what is
// refused (the office's requests come over a socket).
#include "glyphoffice/ToolItemCommand.h"

#include <gtest/gtest.h>

using glyphoffice::ServeCommand;
using glyphoffice::ToolItemCommand;

namespace {

const QString Socket = QStringLiteral("/run/user/1/glyphkeep-x/office");

// Builds a request line from a full command and parses it back. The socket is passed to
// parseRequest separately, so the parsed socket is the one the line arrived on and not something
// the line carries.
TEST(ToolItemCommand, ARequestLineGivesTheCommandBackOverTheSocketItCameOn)
{
    const ToolItemCommand command{Socket, QStringLiteral("frame_0a1b"), 2};
    const auto parsed = ToolItemCommand::parseRequest(Socket, command.requestLine());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->socket, Socket);
    EXPECT_EQ(parsed->frameName, command.frameName);
    EXPECT_EQ(parsed->toolItem, 2);
}

TEST(ToolItemCommand, RequestLinesThatAreNoItemAreRefused)
{
    // Refused lines: an empty line, a frame with no item, items 0 and 4 (outside the 1 to 3 that
    // the accepted cases use), a non-number, an extra field, an empty frame name and a doubled
    // space. Each failure prints the line in quotes so an empty or space-only case stays visible.
    for (const char *line : {"", "frame_1", "frame_1 0", "frame_1 4", "frame_1 x", "frame_1 1 2", " 1", "frame_1  1"})
        EXPECT_FALSE(ToolItemCommand::parseRequest(Socket, line)) << '"' << line << '"';
    // A trailing carriage return is stripped before the item is read, so "3\r" still parses as
    // item 3.
    EXPECT_TRUE(ToolItemCommand::parseRequest(Socket, "frame_1 3\r")) << "the line's end is no part of it";
}

TEST(ToolItemCommand, TheServingCommandLineNamesOnlyTheSocket)
{
    const auto parsed = ServeCommand::parse(ServeCommand{Socket}.arguments());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->socket, Socket);
    // The serve form takes exactly the word "serve" and one non-empty socket. A missing socket, an
    // empty socket, an extra argument and a wrong leading word are all refused.
    for (const QStringList &arguments : {QStringList{QStringLiteral("serve")}, QStringList{QStringLiteral("serve"), QString()},
                                         QStringList{QStringLiteral("serve"), Socket, QStringLiteral("1")},
                                         QStringList{QStringLiteral("office"), Socket}})
        EXPECT_FALSE(ServeCommand::parse(arguments)) << arguments.join(u' ').toStdString();
    // Each parser checks the leading word, so a serve command line is never taken as a tool-item
    // command.
    EXPECT_FALSE(ToolItemCommand::parse(ServeCommand{Socket}.arguments())) << "one run's command line is another";
}

TEST(ToolItemCommand, TheHelpCommandLineNamesOnlyTheFile)
{
    // The space in the path checks that the file travels as one argument and is not split.
    const QString file = QStringLiteral("/opt/glyph keep/glyphkeep.html");
    const auto parsed = glyphoffice::HelpCommand::parse(glyphoffice::HelpCommand{file}.arguments());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->file, file);
    for (const QStringList &arguments : {QStringList{QStringLiteral("help")}, QStringList{QStringLiteral("help"), QString()},
                                         QStringList{QStringLiteral("help"), file, file},
                                         QStringList{QStringLiteral("serve"), file}})
        EXPECT_FALSE(glyphoffice::HelpCommand::parse(arguments)) << arguments.join(u' ').toStdString();
    // A help command line is not taken for a serve command either, even though both have the same
    // two-argument shape.
    EXPECT_FALSE(ServeCommand::parse(glyphoffice::HelpCommand{file}.arguments()));
}

} // namespace
