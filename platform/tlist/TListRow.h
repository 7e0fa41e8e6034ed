#pragma once

#include "Picture.h"
#include "RtfCellText.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// One row of a tree control and its subtree.
struct TListRow {
    TListRow *parent = nullptr;
    std::vector<std::unique_ptr<TListRow>> children;
    int position = 0; // among the parent's children
    int index = -1;   // pre-order position over all rows; read it through TListModel::indexOf
    int shownChildren = 0;      // the first children, which the views know of
    bool hasNewChildren = false; // a shown row with children the views do not know of yet
    bool expandWhenShown = false; // the expanded state of a row the views do not know of yet

    QString text;
    QString fontName;    // empty: the tree's font
    float fontSize = 0;  // points; 0 or less: the tree's size
    qint32 data = 0;
    QVariant tag;
    Picture picture;
    int pictureIndex = -1; // into the tree's picture list; -1 none
    int textFormat = 0;    // 1: the text is RTF
    std::optional<RtfCellText> richText; // the parsed text while textFormat is 1
};
