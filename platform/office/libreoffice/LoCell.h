/*
 * Declares the cell wrapper. It holds the UNO cell, the selector that Activate uses, and an
 * address that the const Address may fill in later.
 */
#pragma once

#include "LoStory.h"
#include "office/Cell.h"

#include <com/sun/star/table/XCell.hpp>

namespace office::libreoffice {

class LoCell : public Cell {
public:
    // `address` ("$B$2") where the caller knows it, else asked at need.
    LoCell(css::uno::Reference<css::table::XCell> cell, LoStory::Selector select, QString address = {});

    QString Address() const override;
    QString Value() const override;
    void SetValue(const QString& text) override;
    std::shared_ptr<Story> Characters() override;
    void Replace(const QString& what, const QString& replacement) override;
    void Activate() override;

private:
    css::uno::Reference<css::table::XCell> cell_;
    LoStory::Selector select_;
    // Mutable so that the const Address can store the address it computed.
    mutable QString address_;
};

} // namespace office::libreoffice
