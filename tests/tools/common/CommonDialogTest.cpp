/*
 * Opens CommonDialog's file dialog with a timer-driven callback that inspects it and then accepts
 * or rejects it. SetUp points the dialog at a temporary folder holding a file with no extension,
 * so the tests show that the filter lets such names through, that the chosen path comes back in
 * FileName, and how a cancel is reported.
 */
#include "CommonDialog.h"

#include "EngineError.h"
#include "ModalDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CommonDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile file(dir.filePath(u"noext"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        dialog.Filter = u"所有檔案(*.*)"_s;
        dialog.InitDir = dir.path();
        // The starting FileName is a pattern; after a cancel it must come back unchanged.
        dialog.FileName = u"*.*"_s;
    }

    QTemporaryDir dir;
    CommonDialog dialog{u"CommonDialog1"_s};
};

TEST_F(CommonDialogTest, OpensInTheStartFolderAndGivesTheChosenPath)
{
    QString shownFolder, objectName;
    QStringList filters;
    whenModalShown([&](QDialog &shown) {
        auto &files = dynamic_cast<QFileDialog &>(shown);
        objectName = files.objectName();
        shownFolder = files.directory().absolutePath();
        filters = files.nameFilters();
        // Selecting the extensionless file shows the filter lets it through; accepting hands it
        // back to ShowOpen.
        files.selectFile(u"noext"_s);
        shown.accept();
    });
    dialog.ShowOpen(nullptr);

    EXPECT_EQ(objectName, u"CommonDialog1"_s);
    EXPECT_EQ(shownFolder, dir.path());
    // every file is shown, names without a dot as well
    EXPECT_EQ(filters, QStringList{u"所有檔案(*.*) (*)"_s});
    EXPECT_EQ(dialog.FileName, dir.filePath(u"noext"_s));
}

TEST_F(CommonDialogTest, ACancelIsReportedAsAnErrorWhenAskedFor)
{
    dialog.CancelError = true;
    whenModalShown([](QDialog &shown) { shown.reject(); });
    try {
        dialog.ShowOpen(nullptr);
        ADD_FAILURE() << "no cancel error";
    } catch (const dao::EngineError &error) {
        // With CancelError set, a cancel throws the engine error of this number; without it,
        // ShowOpen returns quietly, and in both cases FileName stays the same.
        EXPECT_EQ(error.Number(), CommonDialog::cancelErrorNumber);
    }
    EXPECT_EQ(dialog.FileName, u"*.*"_s);

    dialog.CancelError = false;
    whenModalShown([](QDialog &shown) { shown.reject(); });
    EXPECT_NO_THROW(dialog.ShowOpen(nullptr));
    EXPECT_EQ(dialog.FileName, u"*.*"_s);
}

} // namespace
