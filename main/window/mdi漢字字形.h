#pragma once

#include "GlyphAttributes.h"
#include "HelpDisplay.h"
#include "MainWindowPort.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "WindowBookkeeping.h"
#include "WindowKind.h"
#include "WindowRegistry.h"

#include <QHash>
#include <QMainWindow>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QAction;
class QComboBox;
class QKeyEvent;
class TList;
class QLineEdit;
class QMdiArea;
class QMenu;
class StatusBox;
struct SharedState;
struct WindowLayout;

// The main window: the multi-document frame with the attribute bar, the
// symbol bar, the menus and the status box. The program starts in its load
// step and ends when it closes. Its child windows reach it through
// MainWindowPort. The boxes of the attribute bar are its own members, the
// very set of boxes the glyph display fills (a private base).
class mdi漢字字形 : public QMainWindow, public MainWindowPort, private GlyphAttributeBoxes
{
public:
    mdi漢字字形(SharedState &state, std::filesystem::path programFolder, QWidget *parent = nullptr);
    ~mdi漢字字形() override;

    // The whole start-up. Engine errors pass to the caller, which ends the
    // program after showing them.
    void MDIForm_Load();

    SharedState &sharedState() const override { return state; }
    WindowRegistry &loadedWindows() override { return registry; }
    WindowBookkeeping &bookkeeping() override { return *windowBookkeeping; }
    QMdiArea *mdiArea() const override { return area; }

    // Menu items by control name; for the control array mnu_部件代碼 the
    // element index. A name the menus lack throws std::out_of_range.
    QAction *menuItem(const QString &name, int index = 0) const;
    bool isChecked(const QString &menuItemName) const override;
    void enableMenuItem(const QString &menuItemName) override;

    // Runs a menu item's command as if the user had chosen it. Items whose
    // command is not installed do nothing.
    void runMenuCommand(const QString &name, int index = 0);
    void setMenuCommand(const QString &name, std::function<void()> command, int index = 0);

    // Opens a child window by its kind (as setting its tag does), or does
    // nothing for a kind no opener is installed for. An opener creates its
    // window when it is not loaded (the window runs its load steps and joins
    // loadedWindows() with its tag), shows it, and leaves an open window's
    // content as it is. The palette's openers (the classes 1 to 10) run its
    // load steps for the class in pendingWindowKind also when it is open, so
    // an open palette switches class.
    void openChildWindow(WindowKind kind);
    void setChildWindowOpener(WindowKind kind, std::function<void()> opener) override;

    // The status box, the glyph box and the stroke boxes, as the child
    // windows see them (MainWindowPort).
    QString statusText() const override;
    void showStatus(const QString &text) override;
    QString glyphText() const override;
    QString glyphFontName() const override;
    void showGlyph(const QString &scriptFontName, const QString &glyphText, qint32 number) override;
    int strokeCountChoice() const override;
    int firstStrokeChoice() const override;
    QString firstStrokeName(int index) const override;

    // The ready arrangements of the child windows: close the windows the
    // layout does not use, open the others, tile them side by side and stack
    // the pairs of the advanced layouts.
    void 簡易瀏覽一();
    void 簡易瀏覽二();
    void 簡易瀏覽三();
    void 簡易瀏覽四();
    void 預設瀏覽一();
    void 預設瀏覽二();
    void 預設瀏覽三();
    void 預設瀏覽四();

    // Shows the help file glyphkeep.html of the program folder; by default
    // with the desktop's viewer for its type. A viewer returns false when it
    // cannot show the file: the program's own help window shows it then.
    void setHelpViewer(std::function<bool(const QString &helpFile)> viewer);

    // The glyph-set and script choice of the menu 字集: one of its nine items.
    void chooseGlyphSet(const QString &menuItemName);

    // The style and size steps of the symbol bar: the font boxes' texts
    // become the style and size of every open tree.
    void cbo字型名稱_click();
    void cbo字體大小_Click();
    // The font dialog's choice, written into the font boxes without running
    // their steps; a choice left out leaves its box as it is.
    void setFontBoxes(const std::optional<QString> &style, const std::optional<QString> &size);

    // A glyph's regular-script number and its numbers in the four ancient
    // scripts, as a lookup reads them; -1 where the row holds none.
    struct ScriptNumbers;

    // ",相似字形: " and the similar glyphs of the last analysis that found any.
    QString similarGlyphsText;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One box of the attribute bar: its member, its focus number, and how
    // it looks.
    struct AttributeBox {
        QLineEdit *GlyphAttributeBoxes::*member;
        std::int16_t focusField;
        const char16_t *name;
        const char16_t *label;
        const char16_t *toolTip;
        bool regularScript; // shown in the regular-script font
        // The widest value the box usually shows, which sets its width: a
        // six-digit number, a syllable of four Zhuyin symbols and its tone,
        // four hexadecimal digits of the widest letter, five Cangjie radical
        // names, a formula of four components in two pairs of brackets, a
        // volume-page-character place.
        const char16_t *widestValue;
    };
    // The thirteen boxes in the bar's order.
    static std::span<const AttributeBox> attributeBoxTable();

    void createActions();
    void createAttributeBar();
    void createSymbolBar();
    void createStatusBar();
    void connectLookupFields();
    void connectSymbolBar();
    void installOptionCommands();
    void installMenuCommands();

    void OpenDatabases();
    void ApplyWindowSettings();
    void RestoreWindows();
    void restoreLastRun();
    void restoreStacking();
    void MDIForm_QueryUnload();
    void MDIForm_Unload();

    // Lookup fields.
    // True for an event the box is not to see.
    bool lookupFieldEvent(QLineEdit *box, QEvent *event);
    void lookupFieldGotFocus(QLineEdit *box);
    void lookupFieldKeyPress(QLineEdit *box, const QKeyEvent *key);
    void txt字形_Change();
    void txt構字式_Change();
    void txt字形_KeyPress(bool enter);
    void txt構字式_KeyPress();
    void txt編號_KeyPress();
    void lookupNotFound();
    void lookupFound(const ScriptNumbers &numbers);
    void loadGlyphWindows(const QString &fontName, qint32 number, std::initializer_list<WindowKind> order);

    // Symbol bar.
    bool symbolBarEvent(QObject *watched, QEvent *event);
    void fillStrokeCounts();
    void cbo符號類型_Click();
    void cbo符號_Click();
    void cbo筆畫_Click();
    void cbo首筆_Click();
    void cbo筆畫_KeyPress();
    void queryPalette();
    void cbo字型名稱_KeyPress();
    void cbo字型名稱_LostFocus();
    void cbo字體大小_KeyPress();
    void cbo字體大小_LostFocus();
    void restyleTree(TList &tree, WindowKind kind);

    // Options.
    void chooseListLevels(bool listLevels);
    void mnu_字形孳乳採用SQL語法_Click();
    void mnu_說文解形順序_Click();
    void mnu_選項_Click();

    // Window and palette commands, layouts.
    void openWindowCommand(WindowKind kind);
    QWidget *openAndShow(WindowKind kind);
    void giveFocus(QWidget *window);
    void closeChildWindow(QWidget *window);
    // The loaded child window of this kind; for a palette class (or the
    // layouts' radicalPalette) the palette, whatever class it shows.
    QWidget *childWindow(WindowKind kind) const;
    void applyLayout(const WindowLayout &layout);
    void stackWindows(const WindowLayout &layout);
    void applyChosenLayout(const WindowLayout &(*family)(int number));
    QString radicalPaletteCommand(const WindowLayout &layout) const;
    // The list of the shown child windows below the entries of the menu 視窗.
    void fillWindowList();

    // Dialogs, help, exit.
    void mnu_簡易瀏覽_Click();
    void mnu_最佳瀏覽_Click();
    void mnu_字型_Click();
    void mnu_gkp_Click();
    void mnu_說明主題_Click();
    void mnu_結束_Click();

    // Copy and paste.
    void mnu_複製_Click();
    void mnu貼上_Click();
    QString textToCopy() const;
    QString currentRowText(const QWidget *window) const;
    QLineEdit *focusedAttributeBox() const;
    QLineEdit *pasteTarget() const;

    SaveInputs saveInputs() const;
    std::filesystem::path settingsFile() const;

    // Boxes of the symbol bar and the status box.
    StatusBox *txt狀態 = nullptr;
    QComboBox *cbo符號類型 = nullptr;
    QComboBox *cbo符號 = nullptr;
    QComboBox *cbo筆畫 = nullptr;
    QComboBox *cbo首筆 = nullptr;
    QComboBox *cbo字型名稱 = nullptr;
    QComboBox *cbo字體大小 = nullptr;

    // The attribute boxes, as the glyph display fills them.
    const GlyphAttributeBoxes &attributeBoxes() const { return *this; }

    // Finds the glyph of the formula typed in txt構字式 (AnalyseFormula of
    // the core): its 編號, -1 for none, 0 after putting a single leftover
    // character into txt字形. Keeps the similar glyphs it found, if any.
    qint32 AnalyseFormula();

    // Item values of the last chosen stroke-count and first-stroke entries.
    int strokeCountFilter = 0;
    int firstStrokeFilter = 0;

    // What the main window keeps of the settings file for itself.
    MainWindowSettings windowSettings;

    SharedState &state;
    const std::filesystem::path programFolder;
    QMdiArea *area = nullptr;
    WindowRegistry registry;
    std::unique_ptr<WindowBookkeeping> windowBookkeeping;
    QHash<QString, QMenu *> menus;
    QHash<QString, QAction *> actions; // by name, and name + "(index)" for array elements
    QHash<QString, std::function<void()>> commands;
    QHash<WindowKind, std::function<void()>> childWindowOpeners;
    QList<QAction *> windowListItems; // the separator and one item per child window
    HelpDisplay help{this}; // its window made the first time the desktop cannot show the help
};
