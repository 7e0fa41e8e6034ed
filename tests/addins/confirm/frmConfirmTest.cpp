#include "DialogCandidateChooser.h"
#include "frmConfirm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString formula = u"木"_s + QChar(0xF6A4) + u"目"_s;

std::vector<Candidate> candidates(int count)
{
    std::vector<Candidate> list;
    for (int i = 0; i < count; ++i)
        list.push_back({QString(QChar(0xE000 + i)), 1, u"木目"_s, QString(),
                        u"標楷體外字集%1"_s.arg(i + 1), QString::number(i + 1)});
    return list;
}

QPushButton *button(frmConfirm &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}

TEST(frmConfirm, ThreeCandidatesShowOnTheFirstButtonsInTheirFonts)
{
    frmConfirm dialog;
    auto list = candidates(3);
    list[2].CandFont.clear();
    dialog.setCandidates(formula, list);
    dialog.show();
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(button(dialog, u"cmb%1"_s.arg(i))->isVisible(), i <= 3) << i;
    EXPECT_EQ(button(dialog, u"cmb1"_s)->text(), QString(QChar(0xE000)));
    EXPECT_EQ(button(dialog, u"cmb2"_s)->font().family(), u"標楷體外字集2"_s);
    EXPECT_EQ(button(dialog, u"cmb3"_s)->font().family(), u"標楷體"_s); // no font of its own
    EXPECT_DOUBLE_EQ(button(dialog, u"cmb3"_s)->font().pointSizeF(), 19.8);
    EXPECT_EQ(dialog.findChild<QLabel *>(u"Label"_s)->text(), formula + u"："_s);
    EXPECT_EQ(button(dialog, u"cmdNone"_s)->text(), u"以上皆非"_s);
    // No title text; an empty title would make the window system show the
    // program's name.
    EXPECT_TRUE(dialog.windowTitle().trimmed().isEmpty());
    EXPECT_FALSE(dialog.windowHandle()->title().isEmpty());

    button(dialog, u"cmb2"_s)->click();
    EXPECT_EQ(dialog.ChoiceState(), frmConfirm::stateCandidate);
    EXPECT_EQ(dialog.chosenSlot(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(frmConfirm, EightCandidatesFillBothRows)
{
    frmConfirm dialog;
    dialog.setCandidates(formula, candidates(8));
    dialog.show();
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(button(dialog, u"cmb%1"_s.arg(i))->isVisible()) << i;
    // The second row lies below the first, cmb5 under cmb1.
    EXPECT_GT(button(dialog, u"cmb5"_s)->y(), button(dialog, u"cmb1"_s)->y());
    EXPECT_EQ(button(dialog, u"cmb5"_s)->x(), button(dialog, u"cmb1"_s)->x());
    button(dialog, u"cmb7"_s)->click();
    EXPECT_EQ(dialog.chosenSlot(), 6);
}

TEST(frmConfirm, NoneOfTheseAndTheCloseBox)
{
    frmConfirm dialog;
    dialog.setCandidates(formula, candidates(2));
    dialog.show();
    button(dialog, u"cmdNone"_s)->click();
    EXPECT_EQ(dialog.ChoiceState(), frmConfirm::stateNone);

    dialog.setCandidates(formula, candidates(2));
    dialog.show();
    dialog.close();
    EXPECT_EQ(dialog.ChoiceState(), frmConfirm::stateOpen);
    EXPECT_EQ(dialog.chosenSlot(), -1);
}

TEST(frmConfirm, TabOrderRunsAlongTheTopRowThenBackAlongTheBottom)
{
    frmConfirm dialog;
    dialog.setCandidates(formula, candidates(8));
    const QStringList expected{u"cmb1"_s, u"cmb2"_s, u"cmb3"_s, u"cmb4"_s, u"cmdNone"_s,
                               u"cmb8"_s, u"cmb7"_s, u"cmb6"_s, u"cmb5"_s};
    QWidget *widget = button(dialog, u"cmb1"_s);
    for (const QString &name : expected) {
        EXPECT_EQ(widget->objectName(), name);
        widget = widget->nextInFocusChain();
    }
}

// Clicks the named button of the modal dialog once it is up, or closes it.
void answerDialog(const QString &buttonName)
{
    QTimer::singleShot(0, [buttonName] {
        auto *dialog = dynamic_cast<frmConfirm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (buttonName.isEmpty())
            dialog->reject();
        else
            dialog->findChild<QPushButton *>(buttonName)->click();
    });
}

TEST(DialogCandidateChooser, ReturnsWhatTheUserDid)
{
    DialogCandidateChooser chooser;
    const auto list = candidates(4);
    answerDialog(u"cmb4"_s);
    CandidateChoice choice = chooser.choose(formula, list);
    EXPECT_EQ(choice.kind, CandidateChoice::Kind::Candidate);
    EXPECT_EQ(choice.slot, 3);
    answerDialog(u"cmdNone"_s);
    EXPECT_EQ(chooser.choose(formula, list).kind, CandidateChoice::Kind::NoneOfThese);
    answerDialog(QString());
    EXPECT_EQ(chooser.choose(formula, list).kind, CandidateChoice::Kind::Closed);
    // Nothing to offer: no dialog.
    EXPECT_EQ(chooser.choose(formula, {}).kind, CandidateChoice::Kind::Closed);
}

// Without a window of ours to belong to, the dialog asks for a program
// behind it (the office): it comes to the front, active, and stays on top.
TEST(DialogCandidateChooser, WithoutAParentComesInFrontAndStaysThere)
{
    DialogCandidateChooser chooser;
    Qt::WindowFlags flags;
    bool active = false;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        flags = dialog->windowFlags();
        QApplication::processEvents(); // the activation asked for at the showing
        active = QApplication::activeWindow() == dialog;
        dialog->close();
    });
    EXPECT_EQ(chooser.choose(formula, candidates(2)).kind, CandidateChoice::Kind::Closed);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(active);

    QWidget owner;
    DialogCandidateChooser owned(&owner);
    QTimer::singleShot(0, [&] {
        flags = QApplication::activeModalWidget()->windowFlags();
        QApplication::activeModalWidget()->close();
    });
    owned.choose(formula, candidates(2));
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint)) << "a dialog of our own window stays with it";
}

// While the program behind it asks something of its own (the office's "Save
// changes?" question), the dialog goes behind: it never covers that window.
// It comes to the front again once that question is gone, still asking.
TEST(DialogCandidateChooser, StepsBackWhileTheProgramBehindItAsks)
{
    DialogCandidateChooser chooser;
    bool officeAsks = false;
    chooser.stepBackWhen([&] { return officeAsks; });
    std::vector<bool> onTop; // the shown window's flag at each step
    const auto look = [&] {
        onTop.push_back(QApplication::activeModalWidget()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    };
    QTimer::singleShot(0, [&] {
        look();
        officeAsks = true;
        QTimer::singleShot(600, [&] {
            look();
            officeAsks = false;
            QTimer::singleShot(600, [&] {
                look();
                QApplication::activeModalWidget()->close();
            });
        });
    });
    EXPECT_EQ(chooser.choose(formula, candidates(2)).kind, CandidateChoice::Kind::Closed) << "still asking meanwhile";
    EXPECT_EQ(onTop, (std::vector<bool>{true, false, true}));
}

} // namespace
