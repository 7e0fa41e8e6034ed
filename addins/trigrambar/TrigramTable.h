#pragma once

#include "office/HostTable.h"

#include <QString>
#include <array>

namespace trigrambar {

// The scheme of the add-in's commands in an office extension: the command
// URL of each of its controls, and what its protocol handler is registered
// for (extension/ProtocolHandler.xcu).
inline constexpr char CommandScheme[] = "vnd.glyphkeep.trigrambar";

inline const QString TrigramBarName = QStringLiteral("八卦符號");

struct TrigramButton {
    QChar caption; // the trigram's character of the extension font
    QString tag;   // the trigram's name
};

// The eight buttons, 乾 first.
extern const std::array<TrigramButton, 8> TrigramButtons;

// The on-action text of the buttons in a host; empty for a host the add-in
// does not serve.
QString onActionText(office::HostKind host);

} // namespace trigrambar
