#pragma once

#include "Candidate.h"

#include <QDialog>

#include <array>
#include <span>

class QLabel;
class QPushButton;

// The candidate dialog: the formula under work as its label, up to eight
// candidate buttons cmb1 to cmb8 (each in its candidate's font, "標楷體" when
// it has none) and cmdNone "以上皆非". A candidate button or cmdNone closes it;
// ChoiceState then tells what happened.
class frmConfirm : public QDialog {
public:
    static constexpr int stateOpen = -1;
    static constexpr int stateCandidate = 0;
    static constexpr int stateNone = 99;

    explicit frmConfirm(QWidget *parent = nullptr);

    // Shows the candidates (the first eight) on the buttons, hides the other
    // buttons, and labels the dialog with the item followed by "：".
    void setCandidates(const QString &item, std::span<const Candidate> candidates);

    int ChoiceState() const { return choiceState; }
    int chosenSlot() const { return slot; } // -1 unless ChoiceState is 0

    QLabel *Label = nullptr;
    std::array<QPushButton *, 8> cmb{};
    QPushButton *cmdNone = nullptr;

private:
    void createControls();
    void cmb_Click(int index);
    void cmdNone_Click();

    int choiceState = stateOpen;
    int slot = -1;
};
