#pragma once

#include <QPointer>

class TListModel;

// The cell of one row, as a tree control hands it out: a handle to the row
// of that index for as long as the tree lives. A cell of a row out of range
// reads as plain text and ignores changes.
class TListCell {
public:
    TListCell(TListModel *model, int row);

    // 0: the row's text is plain; 1: it is RTF, drawn as its runs.
    int CellTextFormat() const;
    void setCellTextFormat(int format);

private:
    QPointer<TListModel> model;
    int row;
};
