#pragma once

#include "office/HostTable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>

namespace glyphoffice {

// The scheme of the add-in's commands in an office extension: the command
// URL of each of its controls, and what its protocol handler is registered
// for (extension/ProtocolHandler.xcu).
inline constexpr char CommandScheme[] = "vnd.glyphkeep.glyphoffice";

inline const QString ToolsBarName = QStringLiteral("Tools");
inline const QString OperatorBarName = QStringLiteral("構字符號");

struct ToolItem {
    QString caption;
    QString tag;
};

struct OperatorButton {
    QChar symbol; // the caption, and what the button types
    QString tag;
};

// The add-in in one host: the on-action text of every control it adds there,
// and which of its Tools items convert there (the others are added hidden).
struct HostControls {
    office::HostKind host;
    QString onAction;
    // Item 1: formulas become glyphs of the extension fonts.
    bool convertsToGlyphs;
    // Items 2 and 3: formulas become pictures and pictures formulas.
    bool convertsPictures;
    // Whether the formula pictures are first shown as a preview (item 2's
    // caption says so); the page host writes them at once.
    bool previewsPictures;
};

// The hosts the add-in serves: Word, Excel, PowerPoint, FrontPage.
std::span<const HostControls> hostControls();
// The row of a host; null for a host the add-in does not serve.
const HostControls* controlsIn(office::HostKind host);

// The five Tools items, item 1 first.
extern const std::array<ToolItem, 5> ToolItems;
// The caption of item 2 in a host that converts to pictures without a preview (FrontPage).
extern const QString FrontPageImageCaption;
// The nine buttons of the toolbar "構字符號", button 1 first.
extern const std::array<OperatorButton, 9> OperatorButtons;

// The tags in item and button order.
QStringList toolTags();
QStringList operatorTags();

// The on-action text of every control the add-in adds in the host.
QString onActionText(office::HostKind host);
// Whether Tools item `index` (1 to 5) is added hidden in the host: a
// conversion the host does not have.
bool toolItemHidden(office::HostKind host, int index);
// The caption Tools item `index` (1 to 5) is added with in the host.
QString toolItemCaption(office::HostKind host, int index);

} // namespace glyphoffice
