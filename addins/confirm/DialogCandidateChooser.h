#pragma once

#include "CandidateChooser.h"

class QWidget;

// Asks the user through the modal dialog frmConfirm, made afresh for each
// formula; with no candidates it shows nothing and returns Closed. Without a
// parent the dialog comes in front of every window and stays there while shown,
// but while the step-back condition holds it stays behind them. The close and
// step-back conditions are looked at a few times a second while it asks.
class DialogCandidateChooser : public CandidateChooser {
public:
    explicit DialogCandidateChooser(QWidget *parent = nullptr) : parent(parent) {}

    CandidateChoice choose(const QString &item, std::span<const Candidate> candidates) override;
    void prepare() override;

private:
    QWidget *parent;
};
