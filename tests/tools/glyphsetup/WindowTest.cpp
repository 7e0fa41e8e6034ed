/*
 * Drives the installer window through InstallerFixture: a test seeds registry values
 * (installAllLayouts, setValue), calls openWindow, then works the check boxes, the default,
 * install and close buttons and the file dialogs, checking which controls are enabled and what the
 * text boxes hold. Parameterised suites cover the enabling rule over combinations of box states,
 * the detection of installed layouts from the preload key, and the buffer limit on the stored font
 * value. A modal file dialog is answered by the callback given to whenModalShown, so that call
 * must come before the click that opens the dialog. Every test that checks what the window loads
 * seeds its values before openWindow.
 */
#include "InstallerFixture.h"

#include <QFileDialog>
#include <QSet>

#include <array>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;
using installRows::Index;

namespace {

using States = std::array<Qt::CheckState, installRows::Count>;
// One-letter names keep the state tables readable; G is the partially checked state the window
// opens with, C checked and U unchecked.
constexpr Qt::CheckState G = Qt::PartiallyChecked, C = Qt::Checked, U = Qt::Unchecked;

// One state per row, in installRows order, with the expected enabled state of the default and
// install buttons.
struct ButtonCase {
    States states;
    bool defaultEnabled;
    bool installEnabled;
};

// Gives gtest a readable parameter: one letter per row, so {C, G, G, G, G} prints as CGGGG.
void PrintTo(const ButtonCase &c, std::ostream *os)
{
    for (Qt::CheckState state : c.states)
        *os << (state == C ? 'C' : state == U ? 'U' : 'G');
}

class ButtonRule : public InstallerTest, public testing::WithParamInterface<ButtonCase> {};

// The cases bear out the rule: default needs at least one checked box, install needs at least one
// box that is not grey, and a row's file button is enabled only when its box is checked. For
// example {U, G, G, G, G} leaves default off (nothing checked) but turns install on (U is not
// grey).
TEST_P(ButtonRule, DefaultNeedsACheckedBoxInstallABoxThatIsNotGrey)
{
    // Layouts are installed first because without them the input-method rows are disabled, as the
    // not-installed test shows.
    installAllLayouts();
    openWindow();
    const ButtonCase &c = GetParam();
    for (int i = 0; i < installRows::Count; ++i)
        box(Index(i))->setCheckState(c.states[i]);
    EXPECT_EQ(button(u"cmd預設"_s)->isEnabled(), c.defaultEnabled);
    EXPECT_EQ(button(u"cmd安裝"_s)->isEnabled(), c.installEnabled);
    for (int i = 0; i < installRows::Count; ++i)
        EXPECT_EQ(fileButton(Index(i))->isEnabled(), c.states[i] == C) << i;
}

// The cases put a single non-grey box first, in the middle and last, and cover all grey, all
// unchecked and all checked.
INSTANTIATE_TEST_SUITE_P(
    BoxStates, ButtonRule,
    testing::Values(ButtonCase{{G, G, G, G, G}, false, false}, ButtonCase{{C, G, G, G, G}, true, true},
                    ButtonCase{{U, G, G, G, G}, false, true}, ButtonCase{{G, G, G, G, U}, false, true},
                    ButtonCase{{G, G, C, G, G}, true, true}, ButtonCase{{U, U, U, U, U}, false, true},
                    ButtonCase{{U, U, U, U, C}, true, true}, ButtonCase{{C, C, C, C, C}, true, true}));

// No layouts or values are needed for the opening state: every box grey and enabled, and only the
// close button active.
TEST_F(InstallerTest, OpensWithEveryBoxGreyAndOnlyTheCloseButtonEnabled)
{
    installAllLayouts();
    openWindow();
    EXPECT_EQ(window->windowTitle(), u"GlyphInstaller"_s);
    for (int i = 0; i < installRows::Count; ++i) {
        EXPECT_EQ(box(Index(i))->checkState(), G) << i;
        EXPECT_TRUE(box(Index(i))->isEnabled()) << i;
        EXPECT_FALSE(fileButton(Index(i))->isEnabled()) << i;
    }
    EXPECT_FALSE(button(u"cmd預設"_s)->isEnabled());
    EXPECT_FALSE(button(u"cmd安裝"_s)->isEnabled());
    EXPECT_TRUE(button(u"cmd移除"_s)->isEnabled());
}

// The Eudc row is used because it is enabled without installed layouts. The first click turns grey
// into checked; after that clicks only toggle between checked and unchecked and never return to
// grey.
TEST_F(InstallerTest, ClickOnAGreyBoxChecksItThenClicksToggle)
{
    openWindow();
    QCheckBox *chk = box(installRows::Eudc);
    std::vector<Qt::CheckState> seen;
    for (int click = 0; click < 4; ++click) {
        chk->click();
        seen.push_back(chk->checkState());
    }
    EXPECT_EQ(seen, (std::vector<Qt::CheckState>{C, U, C, U}));
}

// A stored user dictionary does not make a row installed: without layouts, Cangjie and every later
// row stay grey, disabled and show the not-installed text, while Eudc stays enabled.
TEST_F(InstallerTest, InputMethodsThatAreNotInstalledShowNotInstalledAndStayDisabled)
{
    setValue(installRows::rows()[installRows::Cangjie].key, u"User Dictionary"_s, zeroTerminated(u"/old/table.tbl"_s));
    openWindow();
    for (int i = installRows::Cangjie; i < installRows::Count; ++i) {
        EXPECT_EQ(box(Index(i))->checkState(), G) << i;
        EXPECT_FALSE(box(Index(i))->isEnabled()) << i;
        EXPECT_EQ(textBox(Index(i))->text(), u"<未安裝>"_s) << i;
        EXPECT_FALSE(textBox(Index(i))->isEnabled()) << i;
        EXPECT_FALSE(fileButton(Index(i))->isEnabled()) << i;
    }
    EXPECT_TRUE(box(installRows::Eudc)->isEnabled());
}

// The preload key as seeded: default values of numbered sub-keys (first
// pass) and numbered values (second pass).
struct LayoutCase {
    // Names the case in gtest output through PrintTo.
    const char *title;
    std::vector<std::pair<int, QByteArray>> subKeyDefaults;
    std::vector<std::pair<int, QByteArray>> values;
    // Rows expected to be enabled; every other input-method row is expected to show the
    // not-installed text.
    QSet<int> installedRows;
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.title; }

class LayoutDetection : public InstallerTest, public testing::WithParamInterface<LayoutCase> {};

// Each pass counts up from 1 and stops at the first number that is missing, so a later number
// never counts once one before it is absent.
TEST_P(LayoutDetection, FindsLayoutsInEitherPassUntilTheFirstMissingNumber)
{
    const LayoutCase &c = GetParam();
    const QString preload = u"keyboard layout\\preload"_s;
    // An empty value name writes the sub-key's default value.
    for (const auto &[n, bytes] : c.subKeyDefaults)
        setValue(preload + u'\\' + QString::number(n), QString(), bytes);
    for (const auto &[n, bytes] : c.values)
        setValue(preload, QString::number(n), bytes);
    openWindow();
    for (int i = installRows::Cangjie; i < installRows::Count; ++i) {
        const bool installed = c.installedRows.contains(i);
        EXPECT_EQ(box(Index(i))->isEnabled(), installed) << i;
        EXPECT_EQ(textBox(Index(i))->text() == u"<未安裝>"_s, !installed) << i;
    }
}

// The bytes with a terminating NUL.
QByteArray z(const char *text) { return QByteArray(text) + '\0'; }
// 255 characters plus the NUL make 256 bytes, more than the buffer takes, so its pass stops there.
const QByteArray tooLong = QByteArray(255, 'E') + '\0';

// In "a pass stops at a gap", sub-key 2 is missing, so sub-key 3 is never read, and value 2 is
// never read because there is no value 1; only sub-key 1 counts. The last case shows a too-long
// value 1 also hides a valid value 2.
INSTANTIATE_TEST_SUITE_P(
    PreloadKey, LayoutDetection,
    testing::Values(
        LayoutCase{"nothing listed", {}, {}, {}},
        LayoutCase{"values only", {}, {{1, z("00000404")}, {2, z("E0020404")}, {3, z("E0080404")}},
                   {installRows::Cangjie, installRows::NewPhonetic}},
        LayoutCase{"sub-keys only, lower case", {{1, z("e0010404")}, {2, z("e0090404")}}, {},
                   {installRows::Phonetic, installRows::NewCangjie}},
        LayoutCase{"both passes count", {{1, z("E0020404")}}, {{1, z("E0010404")}},
                   {installRows::Cangjie, installRows::Phonetic}},
        LayoutCase{"a pass stops at a gap", {{1, z("E0020404")}, {3, z("E0010404")}}, {{2, z("E0090404")}}, {installRows::Cangjie}},
        LayoutCase{"cut at the first NUL", {}, {{1, QByteArray("E0080404\0junk", 13)}}, {installRows::NewPhonetic}},
        LayoutCase{"without a terminating NUL", {}, {{1, "E0090404"}}, {installRows::NewCangjie}},
        LayoutCase{"a value too long for the buffer stops its pass", {}, {{1, tooLong}, {2, z("E0020404")}}, {}}));

// textBytes is the length of the stored path without its NUL; shown is whether the box is expected
// to display it.
struct StoredFontCase {
    int textBytes;
    bool shown;
};

class StoredFont : public InstallerTest, public testing::WithParamInterface<StoredFontCase> {};

// The path is a slash and textBytes - 1 ASCII letters, so it has exactly textBytes bytes; with 255
// text bytes plus the NUL it does not fit and the box stays empty.
TEST_P(StoredFont, ShowsTheSystemValueWhenItFitsTheBuffer)
{
    const QString stored = u"/"_s + QString(GetParam().textBytes - 1, u'f');
    setValue(eudcKey(), u"SystemDefaultEUDCFont"_s, zeroTerminated(stored));
    openWindow();
    EXPECT_EQ(textBox(installRows::Eudc)->text(), GetParam().shown ? stored : QString());
}

// The value is stored with its NUL: 254 bytes of text fill the 255-byte buffer.
INSTANTIATE_TEST_SUITE_P(TextBytes, StoredFont,
                         testing::Values(StoredFontCase{20, true}, StoredFontCase{254, true},
                                         StoredFontCase{255, false}, StoredFontCase{400, false}));

// Cangjie has no stored value, so its box stays empty while the rows with values show them.
TEST_F(InstallerTest, LoadShowsStoredValuesOfInstalledInputMethods)
{
    installAllLayouts();
    const QString table = u"/表格/使用者.tbl"_s;
    setValue(installRows::rows()[installRows::Phonetic].key, u"user dictionary"_s, zeroTerminated(table));
    setValue(eudcKey(), u"SystemDefaultEUDCFont"_s, zeroTerminated(u"/字型/外字.tte"_s));
    openWindow();
    EXPECT_EQ(textBox(installRows::Phonetic)->text(), table);
    EXPECT_EQ(textBox(installRows::Cangjie)->text(), QString());
    EXPECT_EQ(textBox(installRows::Eudc)->text(), u"/字型/外字.tte"_s);
}

// Eudc and NewCangjie end checked, Cangjie is clicked twice and ends unchecked, and Phonetic stays
// grey; only the two checked rows get programFolder plus their file name, and the others keep what
// they held.
TEST_F(InstallerTest, DefaultButtonFillsOnlyTheCheckedRows)
{
    installAllLayouts();
    openWindow();
    textBox(installRows::Phonetic)->setText(u"/mine.tbl"_s);
    box(installRows::Eudc)->click();
    box(installRows::NewCangjie)->click();
    box(installRows::Cangjie)->click();
    box(installRows::Cangjie)->click(); // unchecked
    button(u"cmd預設"_s)->click();
    EXPECT_EQ(textBox(installRows::Eudc)->text(), programFolder + u"/Gkpeudc.tte"_s);
    EXPECT_EQ(textBox(installRows::NewCangjie)->text(), programFolder + u"/cGkpc.tab"_s);
    EXPECT_EQ(textBox(installRows::Cangjie)->text(), QString());
    EXPECT_EQ(textBox(installRows::Phonetic)->text(), u"/mine.tbl"_s);
}

// The local-machine hive file is removed after the window opens, and the default button then
// leaves the checked row's text as it was.
TEST_F(InstallerTest, DefaultButtonWithoutAppPathsLeavesTheBoxes)
{
    openWindow();
    QFile::remove(QString::fromStdU16String(registryFolder.localMachineFile().u16string()));
    textBox(installRows::Eudc)->setText(u"/kept.tte"_s);
    box(installRows::Eudc)->click();
    button(u"cmd預設"_s)->click();
    EXPECT_EQ(textBox(installRows::Eudc)->text(), u"/kept.tte"_s);
}

// The box is checked first because the file button is enabled only for a checked row. A rejected
// dialog leaves the text; an accepted one replaces it with the selected file.
TEST_F(InstallerTest, FileButtonPutsTheChosenFileInItsRowAndCancelKeepsTheText)
{
    openWindow();
    box(installRows::Eudc)->click();
    textBox(installRows::Eudc)->setText(u"/before.tte"_s);
    whenModalShown([](QDialog &dialog) { dialog.reject(); });
    fileButton(installRows::Eudc)->click();
    EXPECT_EQ(textBox(installRows::Eudc)->text(), u"/before.tte"_s);

    whenModalShown([this](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), u"CommonDialog1"_s);
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        // selectFile leaves the name box alone while it has the focus
        if (auto *name = files.findChild<QLineEdit *>(u"fileNameEdit"_s))
            name->clearFocus();
        files.selectFile(componentFont());
        dialog.accept();
    });
    fileButton(installRows::Eudc)->click();
    EXPECT_EQ(textBox(installRows::Eudc)->text(), componentFont());
}

// Each row is checked before its file button is clicked; the dialog is rejected after its filters
// are read, so no text changes. Every row offers its own pattern first and the all-files filter
// second.
TEST_F(InstallerTest, FileDialogsOfferTheRowsKindOfFileWithEveryFileBeside)
{
    installAllLayouts();
    openWindow();
    const std::pair<Index, QString> rows[] = {
        {installRows::Eudc, u"外字檔(*.tte)"_s}, {installRows::Cangjie, u"輸入法(*.tbl)"_s},
        {installRows::Phonetic, u"輸入法(*.tbl)"_s}, {installRows::NewCangjie, u"輸入法(*.tab)"_s},
        {installRows::NewPhonetic, u"輸入法(*.tab)"_s}};
    for (const auto &[row, kind] : rows) {
        box(row)->click();
        QStringList filters;
        whenModalShown([&](QDialog &dialog) {
            filters = dynamic_cast<QFileDialog &>(dialog).nameFilters();
            dialog.reject();
        });
        fileButton(row)->click();
        EXPECT_EQ(filters, (QStringList{kind, u"所有檔案(*.*) (*)"_s})) << row;
    }
}

// The default button fills the Eudc box, yet closing hides the window without creating the EUDC
// key or the fontconfig file.
TEST_F(InstallerTest, CloseButtonWritesNothing)
{
    openWindow();
    box(installRows::Eudc)->click();
    button(u"cmd預設"_s)->click();
    button(u"cmd移除"_s)->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(keyExists(eudcKey()));
    EXPECT_FALSE(QFile::exists(fontconfigFile()));
}

} // namespace
