#pragma once

#include "CandidateChooser.h"

class QWidget;

// Asks the user through the modal dialog frmConfirm, made afresh for each
// formula; with no candidates it shows nothing and returns Closed.
class DialogCandidateChooser : public CandidateChooser {
public:
    explicit DialogCandidateChooser(QWidget *parent = nullptr) : parent(parent) {}

    CandidateChoice choose(const QString &item, std::span<const Candidate> candidates) override;

private:
    QWidget *parent;
};
