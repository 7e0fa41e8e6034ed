/*
 * Builds the installer's window from the row table, fills its text boxes from the registry on
 * load, and writes nothing until the install button is pressed. A row's check box enables that
 * row's file button and recomputes the default and install buttons. The file and default buttons
 * change only text boxes. The install click gathers every row into RowChoices and rejects an
 * unusable checked EUDC font first. It then hands the rows to InstallSettings, reports any failed
 * rows by caption and closes.
 */
#include "frmGlyphInstall.h"

#include "AppPaths.h"
#include "CenterWindow.h"
#include "CommonDialog.h"
#include "EngineError.h"
#include "EudcFontCheck.h"
#include "KeyboardLayouts.h"
#include "Registry.h"
#include "RegistryStrings.h"
#include "ThreeStateCheckBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace registry;

namespace {

const QString messageTitle = u"GlyphInstall"_s;
const QString doneMessage =
    u"部件外字及輸入法已安裝完成，新設定的外字及輸入法若未生效，請重新啟動電腦(Win95/98/Me)或重新登入(Win2000/XP)後再使用！"_s;
const QString failedMessage = u"下列設定未能寫入，其餘設定已完成："_s;
const QString notInstalledText = u"<未安裝>"_s;
// Form_Load reads the current EUDC file from this key rather than from the row's key.
const QString eudcReadKey = u"eudc\\950"_s;

// Why a checked EUDC row's file is not installed.
QString unusableFontMessage(eudcFontCheck::Problem problem, const QString &font)
{
    // Each problem gives a reason followed by the file on a new line.
    switch (problem) {
    case eudcFontCheck::Problem::Missing:
        return u"找不到外字檔，未做任何設定：\n"_s + font;
    case eudcFontCheck::Problem::NotAFont:
        return u"外字檔無法開啟為字型（檔案可能已損壞），未做任何設定：\n"_s + font;
    case eudcFontCheck::Problem::NoComponentGlyph:
        return u"外字檔沒有部件外字的組字符號字形（檔案可能已損壞或不是部件外字檔），未做任何設定：\n"_s + font;
    }
    // Reached only for a value outside the listed cases; the message is then the file alone.
    return font;
}

// The operating guide, in reading order; the first two share a line.
const char16_t *const guide[] = {
    u"操作指引：",
    u" 1. 文字方塊記錄著目前已安裝的部件外字或輸入法",
    u" 2. 在核取方塊設定或取消外字或外字輸入法",
    u"     核取：設定　不核取：取消　灰色：暫不更動",
    u" 3. 按下「檔案」按鈕來選取外字或外字輸入法或",
    u"     按下「預設」按鈕來設定GlyphAtlas的預設外字或輸入法",
    u" 4. 按下「安裝」按鈕執行設定或取消",
    u" 5. 按下「關閉」按鈕來結束安裝程式",
};

// Sets the object name and returns the widget, so a control can be created, named and stored in
// one expression.
template <class Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The main program's folder without its trailing "/", from the App Paths
// registration.
std::optional<QString> programFolderWithoutSlash()
{
    // chop(1) drops the folder's trailing separator, because defaultFile and kaiCompanionFile each
    // bring their own leading "/".
    std::optional<QString> folder = registry::mainProgramFolder();
    if (folder)
        folder->chop(1);
    return folder;
}

} // namespace

// createControls must run before connectControls, which uses the pointers it stored. Form_Load
// then fills controls that already exist.
frmGlyphInstall::frmGlyphInstall()
{
    setObjectName(u"frmGlyphInstall"_s);
    setWindowTitle(u"GlyphInstaller"_s);
    createControls();
    connectControls();
    Form_Load();
}

void frmGlyphInstall::CenterForm(QWidget &form)
{
    CenterWindow(form, 0.85);
}

void frmGlyphInstall::createControls()
{
    // Each table row takes one grid line, with its box, text and file button in columns 0 to 2.
    // The file button starts disabled because every box starts grey.
    auto *grid = new QGridLayout(this);
    int line = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i, ++line) {
        const InstallRow &row = installRows::rows()[i];
        Row &controls = m_rows[i];
        controls.chk = named(new ThreeStateCheckBox(row.caption, this), u"chk"_s + row.name);
        controls.txt = named(new QLineEdit(this), u"txt"_s + row.name);
        controls.cmd = named(new QPushButton(u"檔案..."_s, this), u"cmd"_s + row.name);
        controls.cmd->setEnabled(false);
        grid->addWidget(controls.chk, line, 0);
        grid->addWidget(controls.txt, line, 1);
        grid->addWidget(controls.cmd, line, 2);
    }

    auto *guideLines = new QVBoxLayout;
    guideLines->setSpacing(2);
    auto *firstGuideLine = new QHBoxLayout;
    // Labels are named lblOp0, lblOp1 and so on by index. The first two sit side by side on one
    // line, which joins the column once the second is placed; the rest stack below.
    for (std::size_t i = 0; i < std::size(guide); ++i) {
        auto *label = named(new QLabel(QString::fromUtf16(guide[i]), this), u"lblOp"_s + QString::number(i));
        if (i < 2)
            firstGuideLine->addWidget(label);
        else
            guideLines->addWidget(label);
        if (i == 1) {
            firstGuideLine->addStretch();
            guideLines->addLayout(firstGuideLine);
        }
    }
    // The guide spans all three columns on the line after the last row, and line then advances for
    // the button bar.
    grid->addLayout(guideLines, line++, 0, 1, 3);

    cmd預設 = named(new QPushButton(u"預設"_s, this), u"cmd預設"_s);
    cmd安裝 = named(new QPushButton(u"安裝"_s, this), u"cmd安裝"_s);
    cmd移除 = named(new QPushButton(u"關閉"_s, this), u"cmd移除"_s);
    // Both buttons start disabled because every box starts grey; 設定按鈕狀態 enables them as boxes
    // change. The close button, named cmd移除, is always enabled.
    cmd預設->setEnabled(false);
    cmd安裝->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {cmd預設, cmd安裝, cmd移除})
        buttons->addWidget(button);
    grid->addLayout(buttons, line, 0, 1, 3);
    // Only the text column grows when the window widens.
    grid->setColumnStretch(1, 1);
    resize(560, 360);
}

void frmGlyphInstall::connectControls()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const auto index = static_cast<installRows::Index>(i);
        // Each lambda captures its row's index, so one handler of each kind serves all five rows.
        // stateChanged also fires when code changes the state.
        connect(m_rows[i].chk, &QCheckBox::stateChanged, this, [this, index] { chk_Click(index); });
        connect(m_rows[i].cmd, &QPushButton::clicked, this, [this, index] { cmd_Click(index); });
    }
    connect(cmd預設, &QPushButton::clicked, this, [this] { cmd預設_Click(); });
    connect(cmd安裝, &QPushButton::clicked, this, [this] { cmd安裝_Click(); });
    connect(cmd移除, &QPushButton::clicked, this, [this] { close(); });
}

void frmGlyphInstall::Form_Load()
{
    CenterForm(*this);

    // The EUDC text stays empty when the key or the value does not read.
    QLineEdit *txt外字 = m_rows[installRows::Eudc].txt;
    txt外字->clear();
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, eudcReadKey, &key) == ERROR_SUCCESS) {
        if (const auto font = registryStrings::read(key, installRows::rows()[installRows::Eudc].valueName))
            txt外字->setText(*font);
        RegCloseKey(key);
    }

    // The table's layout strings are upper case, matching the upper-cased identifiers in this set.
    const QSet<QString> layouts = installedKeyboardLayouts();
    // Only input-method rows depend on an installed layout; the EUDC row is never disabled here.
    for (int i = installRows::Cangjie; i < installRows::Count; ++i) {
        const auto index = static_cast<installRows::Index>(i);
        showInputMethodRow(index, layouts.contains(installRows::rows()[index].layout));
    }
}

void frmGlyphInstall::showInputMethodRow(installRows::Index index, bool installed)
{
    const InstallRow &row = installRows::rows()[index];
    const Row &controls = m_rows[index];
    // A row that is not installed is greyed and disabled, so choices() reports it disabled and
    // InstallSettings skips it.
    controls.txt->clear();
    if (!installed) {
        controls.chk->setCheckState(Qt::PartiallyChecked);
        controls.chk->setEnabled(false);
        controls.txt->setText(notInstalledText);
        controls.txt->setEnabled(false);
        controls.cmd->setEnabled(false);
        return;
    }
    HKEY key = nullptr;
    // An installed row whose key does not open keeps an empty text box and its controls enabled.
    if (RegOpenKeyA(HKEY_CURRENT_USER, row.key, &key) != ERROR_SUCCESS)
        return;
    if (const auto file = registryStrings::read(key, row.valueName))
        controls.txt->setText(*file);
    RegCloseKey(key);
}

void frmGlyphInstall::chk_Click(installRows::Index index)
{
    // Only a checked row needs a file: unchecked removes the setting and grey leaves it alone.
    m_rows[index].cmd->setEnabled(m_rows[index].chk->checkState() == Qt::Checked);
    設定按鈕狀態();
}

// A cancel, or any failure of the dialog, leaves the row's text as it was.
void frmGlyphInstall::cmd_Click(installRows::Index index)
{
    const InstallRow &row = installRows::rows()[index];
    CommonDialog CommonDialog1(u"CommonDialog1"_s);
    CommonDialog1.CancelError = true;
    CommonDialog1.Filter = row.dialogFilter;
    CommonDialog1.InitDir = m_dialogFolder;
    CommonDialog1.FileName = row.dialogFileName;
    try {
        CommonDialog1.ShowOpen(this);
    } catch (const dao::EngineError &) {
        return;
    }
    // FileName holds the chosen path only when ShowOpen returned without throwing.
    m_rows[index].txt->setText(CommonDialog1.FileName);
}

// The default button serves checked rows; the install button any row that
// is not grey, since removing is an action too.
void frmGlyphInstall::設定按鈕狀態()
{
    // Both buttons are cleared first, then any one qualifying row enables each. The result
    // therefore depends only on the boxes' current states.
    cmd安裝->setEnabled(false);
    cmd預設->setEnabled(false);
    for (const Row &row : m_rows) {
        if (row.chk->checkState() == Qt::Checked)
            cmd預設->setEnabled(true);
        if (row.chk->checkState() != Qt::PartiallyChecked)
            cmd安裝->setEnabled(true);
    }
}

// Without a registered main program the boxes stay as they are.
void frmGlyphInstall::cmd預設_Click()
{
    // Without a folder no default path can be formed, so no text box changes.
    const std::optional<QString> folder = programFolderWithoutSlash();
    if (!folder)
        return;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Only checked rows get defaults. For example, with folder "D:/GA" a checked EUDC row gets
        // "D:/GA/Gkpeudc.tte" and a checked 注音 row gets "D:/GA/Gkpeudpn.tbl".
        if (m_rows[i].chk->checkState() == Qt::Checked)
            m_rows[i].txt->setText(*folder + installRows::rows()[i].defaultFile);
    }
}

// The install step finds the main program's folder itself, so the component
// font gets its Kai companion whether or not the default button was pressed.
// A checked EUDC row whose file is no usable font stops the install before
// any row is written: the message says why and the window stays open, so
// that another file can be chosen.
void frmGlyphInstall::cmd安裝_Click()
{
    // The choices are read once, so the font check and the install see the same states and texts.
    const RowChoices rows = choices();
    const std::optional<QString> folder = programFolderWithoutSlash();
    const RowChoice &eudc = rows[installRows::Eudc];
    if (eudc.enabled && eudc.state == Qt::Checked) {
        // The font checked is the one eudcFiles resolves, the same file installEudc will check and
        // write.
        const QString font = eudcFiles(eudc.text, folder).font;
        if (const std::optional<eudcFontCheck::Problem> problem = eudcFontCheck::problemOf(font)) {
            QMessageBox::warning(this, messageTitle, unusableFontMessage(*problem, font), QMessageBox::Ok);
            return;
        }
    }
    // failed lists rows in table order. For example, if Cangjie and NewPhonetic fail, the message
    // ends with 倉頡、微軟新注音.
    const QList<installRows::Index> failed = InstallSettings(rows, folder);
    if (failed.isEmpty()) {
        QMessageBox::information(this, messageTitle, doneMessage, QMessageBox::Ok);
    } else {
        QStringList captions;
        for (const installRows::Index index : failed)
            captions.append(installRows::rows()[index].caption);
        QMessageBox::warning(this, messageTitle, failedMessage + captions.join(u'、'), QMessageBox::Ok);
    }
    // The window closes after either report, unlike the unusable-font case, which returns above
    // and keeps it open.
    close();
}

RowChoices frmGlyphInstall::choices() const
{
    RowChoices choices;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        choices[i] = {m_rows[i].chk->checkState(), m_rows[i].chk->isEnabled(), m_rows[i].txt->text()};
    return choices;
}
