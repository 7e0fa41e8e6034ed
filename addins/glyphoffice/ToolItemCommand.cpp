/*
 * Turns the outside program's three command lines and the serve request line into structs and back
 * again. Each parse returns nullopt for any input it does not match, and arguments() writes the
 * exact list that parse accepts.
 */
#include "ToolItemCommand.h"

namespace glyphoffice {

namespace {

const QString Mode = QStringLiteral("office");
const QString ServeMode = QStringLiteral("serve");
const QString HelpMode = QStringLiteral("help");

std::optional<ToolItemCommand> commandOf(const QString& socket, const QString& frameName, const QString& item)
{
    bool number = false;
    const int toolItem = item.toInt(&number);
    // The item must be a number from 1 to 3, and the socket and frame name must not be empty; "4"
    // or "x" gives nullopt.
    if (!number || toolItem < 1 || toolItem > 3 || socket.isEmpty() || frameName.isEmpty())
        return std::nullopt;
    return ToolItemCommand{socket, frameName, toolItem};
}

} // namespace

QStringList ToolItemCommand::arguments() const
{
    return {Mode, socket, frameName, QString::number(toolItem)};
}

std::optional<ToolItemCommand> ToolItemCommand::parse(const QStringList& arguments)
{
    if (arguments.size() != 4 || arguments[0] != Mode)
        return std::nullopt;
    return commandOf(arguments[1], arguments[2], arguments[3]);
}

QByteArray ToolItemCommand::requestLine() const
{
    // Frame "f1" with item 2 gives "f1 2", with no newline; the socket is not sent, because the
    // server supplies its own.
    return frameName.toUtf8() + ' ' + QByteArray::number(toolItem);
}

std::optional<ToolItemCommand> ToolItemCommand::parseRequest(const QString& socket, const QByteArray& line)
{
    // Trimming drops the newline and outer spaces; a frame name with a space in it splits into
    // three words and is refused.
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 2)
        return std::nullopt;
    return commandOf(socket, QString::fromUtf8(words[0]), QString::fromUtf8(words[1]));
}

QStringList ServeCommand::arguments() const
{
    return {ServeMode, socket};
}

std::optional<ServeCommand> ServeCommand::parse(const QStringList& arguments)
{
    if (arguments.size() != 2 || arguments[0] != ServeMode || arguments[1].isEmpty())
        return std::nullopt;
    return ServeCommand{arguments[1]};
}

QStringList HelpCommand::arguments() const
{
    return {HelpMode, file};
}

std::optional<HelpCommand> HelpCommand::parse(const QStringList& arguments)
{
    if (arguments.size() != 2 || arguments[0] != HelpMode || arguments[1].isEmpty())
        return std::nullopt;
    return HelpCommand{arguments[1]};
}

} // namespace glyphoffice
