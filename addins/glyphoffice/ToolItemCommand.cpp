#include "ToolItemCommand.h"

namespace glyphoffice {

namespace {

const QString Mode = QStringLiteral("office");

} // namespace

QStringList ToolItemCommand::arguments() const
{
    return {Mode, socket, frameName, QString::number(toolItem)};
}

std::optional<ToolItemCommand> ToolItemCommand::parse(const QStringList& arguments)
{
    if (arguments.size() != 4 || arguments[0] != Mode)
        return std::nullopt;
    bool number = false;
    const int toolItem = arguments[3].toInt(&number);
    if (!number || toolItem < 1 || toolItem > 3 || arguments[1].isEmpty() || arguments[2].isEmpty())
        return std::nullopt;
    return ToolItemCommand{arguments[1], arguments[2], toolItem};
}

} // namespace glyphoffice
