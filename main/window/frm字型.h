#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class mdi漢字字形;
struct SharedState;

// The font dialog: the regular-script style ("標楷體" or "細明體") and the
// display size in one place. OK hands a changed choice to the main window's
// boxes cbo字型名稱 and cbo字體大小 and changes nothing else; the font
// command then runs the boxes' steps. The dialog takes no part in the window
// bookkeeping.
class frm字型 : public QDialog
{
public:
    explicit frm字型(mdi漢字字形 &main);

    QLineEdit *txt楷書 = nullptr;
    QListWidget *lst楷書 = nullptr;
    QLineEdit *txtFontsize = nullptr;
    QListWidget *lstFontsize = nullptr;

private:
    void createControls();
    void Form_Load();
    void lst楷書_Click();
    void lstFontsize_Click();
    void OKButton_Click();

    mdi漢字字形 &main;
    const SharedState &state;
};
