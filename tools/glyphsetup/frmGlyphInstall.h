#pragma once

#include "InstallRows.h"
#include "InstallStep.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class ThreeStateCheckBox;

// The installer's window "GlyphInstaller": one row per setting (the EUDC
// font and the user tables of four input methods), each with a three-state
// box, a text box holding the current or chosen file, and a file button.
// The default button fills the checked rows with the component files of the
// main program's folder; the install button applies every row, reports and
// closes, unless the checked EUDC row names no usable font: then it says why,
// writes nothing and stays. Nothing is written before the install button is
// pressed.
class frmGlyphInstall : public QWidget
{
public:
    frmGlyphInstall();

    // Places the window centred across the screen and on 85 % of its height.
    static void CenterForm(QWidget &form);

private:
    struct Row {
        ThreeStateCheckBox *chk;
        QLineEdit *txt;
        QPushButton *cmd;
    };

    void createControls();
    void connectControls();
    void Form_Load();
    void showInputMethodRow(installRows::Index index, bool installed);
    void chk_Click(installRows::Index index);
    void cmd_Click(installRows::Index index);
    void 設定按鈕狀態();
    void cmd預設_Click();
    void cmd安裝_Click();
    RowChoices choices() const;

    std::array<Row, installRows::Count> m_rows;
    QPushButton *cmd預設;
    QPushButton *cmd安裝;
    QPushButton *cmd移除;
    // The folder the file dialog opens at; nothing fills it, so the dialog
    // opens at its own default.
    QString m_dialogFolder;
};
