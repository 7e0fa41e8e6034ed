#pragma once

#include "GlyphAttributes.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "WindowBookkeeping.h"
#include "WindowKind.h"
#include "WindowRegistry.h"

#include <QHash>
#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMdiArea;
class QMenu;
struct SharedState;

// The main window: the multi-document frame with the attribute bar, the
// symbol bar, the menus and the status box. The program starts in its load
// step and ends when it closes.
class mdi漢字字形 : public QMainWindow
{
public:
    mdi漢字字形(SharedState &state, std::filesystem::path programFolder, QWidget *parent = nullptr);
    ~mdi漢字字形() override;

    // The whole start-up. Engine errors pass to the caller, which ends the
    // program after showing them.
    void MDIForm_Load();

    SharedState &sharedState() const { return state; }
    WindowRegistry &loadedWindows() { return registry; }
    WindowBookkeeping &bookkeeping() { return *windowBookkeeping; }
    QMdiArea *mdiArea() const { return area; }

    // Menu items by control name; for the control array mnu_部件代碼 the
    // element index.
    QAction *menuItem(const QString &name, int index = 0) const;
    bool isChecked(const QString &menuItemName) const;

    // Runs a menu item's command as if the user had chosen it. Items whose
    // command is not installed do nothing.
    void runMenuCommand(const QString &name, int index = 0);
    void setMenuCommand(const QString &name, std::function<void()> command, int index = 0);

    // Opens a child window by its kind (as setting its tag does), or does
    // nothing for a kind no opener is installed for.
    void openChildWindow(WindowKind kind);
    void setChildWindowOpener(WindowKind kind, std::function<void()> opener);

    // The glyph-set and script choice of the menu 字集: one of its nine items.
    void chooseGlyphSet(const QString &menuItemName);

    // Boxes of the attribute bar, the symbol bar and the status box.
    QLineEdit *txt編號 = nullptr;
    QLineEdit *txt外字集 = nullptr;
    QLineEdit *txt字形 = nullptr;
    QLineEdit *txt總筆畫 = nullptr;
    QLineEdit *txt部首 = nullptr;
    QLineEdit *txt扣除部首筆畫 = nullptr;
    QLineEdit *txt注音 = nullptr;
    QLineEdit *txt內碼 = nullptr;
    QLineEdit *txt倉頡碼 = nullptr;
    QLineEdit *txt構字式 = nullptr;
    QLineEdit *txt冊數 = nullptr;
    QLineEdit *txt組字字數 = nullptr;
    QLineEdit *txt組字字數含異寫 = nullptr;
    QLineEdit *txt狀態 = nullptr;
    QComboBox *cbo符號類型 = nullptr;
    QComboBox *cbo符號 = nullptr;
    QComboBox *cbo筆畫 = nullptr;
    QComboBox *cbo首筆 = nullptr;
    QComboBox *cbo字型名稱 = nullptr;
    QComboBox *cbo字體大小 = nullptr;

    // The attribute boxes, as the glyph display fills them.
    GlyphAttributeBoxes attributeBoxes() const;

    // Finds the glyph of the formula typed in txt構字式 (AnalyseFormula of
    // the core): its 編號, -1 for none, 0 after putting a single leftover
    // character into txt字形. Keeps the similar glyphs it found, if any.
    qint32 AnalyseFormula();
    // ",相似字形: " and the similar glyphs of the last analysis that found any.
    QString similarGlyphsText;

    // Item values of the last chosen stroke-count and first-stroke entries.
    int strokeCountFilter = 0;
    int firstStrokeFilter = 0;

    // What the main window keeps of the settings file for itself.
    MainWindowSettings windowSettings;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createAttributeBar();
    void createSymbolBar();
    void createStatusBar();

    void OpenDatabases();
    void ApplyWindowSettings();
    void RestoreWindows();
    void restoreLastRun();
    void MDIForm_QueryUnload();
    void MDIForm_Unload();

    void fillStrokeCounts();
    void cbo符號類型_Click();
    void cbo符號_Click();
    void cbo筆畫_Click();
    void cbo首筆_Click();

    SaveInputs saveInputs() const;
    std::filesystem::path settingsFile() const;

    SharedState &state;
    const std::filesystem::path programFolder;
    QMdiArea *area = nullptr;
    WindowRegistry registry;
    std::unique_ptr<WindowBookkeeping> windowBookkeeping;
    QHash<QString, QMenu *> menus;
    QHash<QString, QAction *> actions; // by name, and name + "(index)" for array elements
    QHash<QString, std::function<void()>> commands;
    QHash<WindowKind, std::function<void()>> childWindowOpeners;
};
