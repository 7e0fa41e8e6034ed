/*
 * Drives the folder picker frmSelectDir directly and through chooseFolder, over a temporary tree
 * with subfolders a and b. Widgets are found by object name. The FolderChoice passed in carries
 * the start folder in and returns the chosen folder and the FolderChosen flag. Modal runs through
 * chooseFolder are answered by a handler registered beforehand with whenModalShown.
 */
#include "frmSelectDir.h"

#include "FolderList.h"
#include "ModalDialogs.h"
#include "MountedVolumes.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A folder with the subfolders "a" and "b"; the process's current folder is
// put back after each test.
class SelectDirTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(root()).mkpath(u"a"_s) && QDir(root()).mkpath(u"b"_s)); }
    // The picker and chooseFolder change the process's current folder; restoring it keeps the next
    // test from starting inside a folder QTemporaryDir has deleted.
    void TearDown() override { QDir::setCurrent(startingFolder); }

    QString root() const { return dir.path(); }

    template <class Child>
    static Child *child(const QWidget &picker, const QString &name)
    {
        // EXPECT rather than ASSERT because gtest's ASSERT only returns from void functions; a
        // missing child is reported by name and null comes back.
        auto *found = picker.findChild<Child *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    static QString curDir(const QWidget &picker) { return child<QLabel>(picker, u"lblCurDir"_s)->text(); }
    static QComboBox *drives(const QWidget &picker) { return child<QComboBox>(picker, u"drvList"_s); }
    static FolderList *folders(const QWidget &picker) { return child<FolderList>(picker, u"dirList"_s); }

    static int rowOf(const FolderList &list, const QString &name)
    {
        for (int row = 0; row < list.count(); ++row) {
            // Rows are indented by depth, so their text is trimmed before comparing; -1 when no
            // row matches.
            if (list.item(row)->text().trimmed() == name)
                return row;
        }
        return -1;
    }

    QTemporaryDir dir;
    // Captured when the fixture is built, before any test changes it.
    QString startingFolder = QDir::currentPath();
    FolderChoice choice;
};

TEST_F(SelectDirTest, WithoutAStartFolderShowsTheCurrentFolderAndItsDrive)
{
    QDir::setCurrent(root());
    frmSelectDir picker(choice);

    EXPECT_EQ(picker.windowTitle(), u"選取目錄"_s);
    EXPECT_EQ(curDir(picker), root());
    // The drive list selects the volume that holds the current folder.
    EXPECT_EQ(drives(picker)->currentText(), mountedVolumes::volumeOf(root()));
}

TEST_F(SelectDirTest, OpensOnTheStartFolderAndMakesItCurrent)
{
    choice.StartFolder = root() + u"/a"_s;
    frmSelectDir picker(choice);

    EXPECT_EQ(curDir(picker), root() + u"/a"_s);
    EXPECT_EQ(QDir::currentPath(), root() + u"/a"_s);
}

TEST_F(SelectDirTest, AStartFolderThatIsGoneLeavesTheCurrentFolder)
{
    QDir::setCurrent(root());
    // A start folder that does not exist is ignored, not reported.
    choice.StartFolder = root() + u"/gone"_s;
    frmSelectDir picker(choice);

    EXPECT_EQ(curDir(picker), root());
    EXPECT_EQ(QDir::currentPath(), root());
}

TEST_F(SelectDirTest, OpeningASubfolderShowsItAsTheFolderToReturn)
{
    choice.StartFolder = root();
    frmSelectDir picker(choice);
    FolderList *list = folders(picker);

    // Emitting itemActivated acts as a double-click or Enter on b.
    emit list->itemActivated(list->item(rowOf(*list, u"b"_s)));

    // With a root such as /tmp/q (two slashes), b sits three levels down and is shown after 2 × 3
    // = 6 spaces.
    EXPECT_EQ(curDir(picker), root() + u"/b"_s);
    // indented below the folders from the root down
    EXPECT_EQ(list->item(rowOf(*list, u"b"_s))->text(), QString(2 * (root().count(u'/') + 1), u' ') + u"b"_s);
}

TEST_F(SelectDirTest, AFolderOnlyHighlightedIsReturnedWhenOKIsClicked)
{
    choice.StartFolder = root();
    frmSelectDir picker(choice);
    // The window must be shown and active for the focus and the mouse click below to reach its
    // widgets.
    picker.show();
    picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    FolderList *list = folders(picker);
    list->setFocus();
    // a is highlighted but never activated, so only the current row points at it.
    list->setCurrentRow(rowOf(*list, u"a"_s));

    QTest::mouseClick(child<QPushButton>(picker, u"cmdOK"_s), Qt::LeftButton);

    EXPECT_TRUE(choice.FolderChosen);
    EXPECT_EQ(choice.ChosenFolder, root() + u"/a"_s);
}

TEST_F(SelectDirTest, CancelAndTheCloseBoxChooseNothing)
{
    choice.StartFolder = root();
    // Set beforehand so that Cancel is seen to clear it.
    choice.FolderChosen = true;
    frmSelectDir picker(choice);
    child<QPushButton>(picker, u"cmdCancel"_s)->click();
    EXPECT_FALSE(choice.FolderChosen);

    // Cancel and the close box both leave chooseFolder with no value.
    whenModalShown([](QDialog &shown) { clickButton(shown, u"cmdCancel"_s); });
    EXPECT_FALSE(chooseFolder(choice, root(), nullptr).has_value());
    whenModalShown([](QDialog &shown) { shown.close(); });
    EXPECT_FALSE(chooseFolder(choice, root(), nullptr).has_value());
}

TEST_F(SelectDirTest, ADriveThatCannotBeReadPutsTheDriveListBack)
{
    choice.StartFolder = root() + u"/a"_s;
    frmSelectDir picker(choice);
    QComboBox *list = drives(picker);
    // A path that is no mounted volume, so switching to it fails.
    list->addItem(u"/no such volume"_s);

    list->setCurrentIndex(list->count() - 1);

    // The failed switch puts the selection back on the current folder's volume and leaves the
    // shown folder as it was.
    EXPECT_EQ(list->currentText(), mountedVolumes::volumeOf(root()));
    EXPECT_EQ(curDir(picker), root() + u"/a"_s);
}

TEST_F(SelectDirTest, AConfirmedFolderBecomesTheCurrentFolder)
{
    whenModalShown([](QDialog &shown) { clickButton(shown, u"cmdOK"_s); });
    const auto chosen = chooseFolder(choice, root() + u"/b"_s, nullptr);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, root() + u"/b"_s);
    EXPECT_EQ(QDir::currentPath(), root() + u"/b"_s);
    // The start folder follows the choice, so the next picker opens on the folder just chosen.
    EXPECT_EQ(choice.StartFolder, root() + u"/b"_s);
}

} // namespace
