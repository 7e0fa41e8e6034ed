/*
 * Reads and sets one row's text format through a QPointer to the model, which turns null once that
 * model is destroyed.
 */
#include "TListCell.h"

#include "TListModel.h"

TListCell::TListCell(TListModel *model, int row) : model(model), row(row) {}

int TListCell::CellTextFormat() const
{
    const TListRow *cellRow = model ? model->row(row) : nullptr;
    return cellRow ? cellRow->textFormat : 0;
}

void TListCell::setCellTextFormat(int format)
{
    if (TListRow *cellRow = model ? model->row(row) : nullptr)
        model->setTextFormat(*cellRow, format);
}
