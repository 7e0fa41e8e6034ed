#include "DialogCandidateChooser.h"

#include "frmConfirm.h"

#include <QTimer>
#include <QWindow>

namespace {

// A dialog of no window of ours asks for a run that works on another
// program's document (the office's): it comes in front of that program's
// window and stays there while it asks.
void comeToTheFront(frmConfirm &dialog)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal); // modal from its first showing, as exec shows it
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// In front of every window again, or behind them: the flag changes on the
// shown window (the widget's flags would hide it, and end its exec).
void keepInFront(frmConfirm &dialog, bool front)
{
    dialog.windowHandle()->setFlag(Qt::WindowStaysOnTopHint, front);
    if (front) {
        dialog.raise();
        dialog.activateWindow();
    } else {
        dialog.lower();
    }
}

} // namespace

// The dialog drawn once off screen and dropped: its fonts are loaded, its
// style polished.
void DialogCandidateChooser::prepare()
{
    Candidate candidate;
    candidate.CandChar = QStringLiteral("林");
    frmConfirm dialog(parent);
    dialog.setCandidates(QStringLiteral("木木"), std::span(&candidate, 1));
    dialog.grab();
}

CandidateChoice DialogCandidateChooser::choose(const QString &item,
                                               std::span<const Candidate> candidates)
{
    if (candidates.empty())
        return {};
    frmConfirm dialog(parent);
    dialog.setCandidates(item, candidates);
    if (!parent)
        comeToTheFront(dialog);
    QTimer watch;
    bool behind = false;
    QObject::connect(&watch, &QTimer::timeout, &dialog, [this, &dialog, &behind] {
        if (closeCondition && closeCondition())
            return dialog.reject();
        if (!stepBackCondition || parent)
            return;
        if (const bool back = stepBackCondition(); back != behind) {
            behind = back;
            keepInFront(dialog, !back);
        }
    });
    if (closeCondition || stepBackCondition)
        watch.start(250);
    dialog.exec();
    switch (dialog.ChoiceState()) {
    case frmConfirm::stateCandidate:
        return {CandidateChoice::Kind::Candidate, dialog.chosenSlot()};
    case frmConfirm::stateNone:
        return {CandidateChoice::Kind::NoneOfThese, -1};
    default:
        return {};
    }
}
