#pragma once

#include "office/HostTable.h"

#include <QString>
#include <array>

namespace trigrambar {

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
