// Start-up and shut-down of the main program.
#include "mdi漢字字形.h"

#include "Database.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "Settings.h"
#include "SettingsTables.h"
#include "SharedState.h"
#include "SymbolClasses.h"
#include "Twips.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int firstRunFontSize = 18;
constexpr int firstRunFlag = 1;

// The child windows the restore reopens, in the order it reopens them.
constexpr WindowKind restoreOrder[] = {
    windowKind::structure, windowKind::variantTable, windowKind::variantComponent,
    windowKind::evolution, windowKind::index,        windowKind::derivation,
};

// A stored place that lies off every screen is moved onto the nearest one.
QRect keptOnScreen(QRect place)
{
    const QScreen *screen = QGuiApplication::screenAt(place.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return place;
    const QRect available = screen->availableGeometry();
    place.setSize(place.size().boundedTo(available.size()));
    place.moveLeft(std::clamp(place.left(), available.left(), available.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), available.top(), available.bottom() - place.height() + 1));
    return place;
}

} // namespace

std::filesystem::path mdi漢字字形::settingsFile() const
{
    return programFolder / "glyphkeep.ini";
}

void mdi漢字字形::MDIForm_Load()
{
    LoadSettings(settingsFile(), state.settings, windowSettings);
    ApplyWindowSettings();
    state.currentScriptName = regularScript().scriptName;
    OpenDatabases();
    const auto symbols = state.OpenSharedRecordsets();

    state.defaultFontName = u"標楷體"_s;
    state.fontName = cbo字型名稱->currentText();
    state.fontSize = std::int16_t(storedNumber(cbo字體大小->currentText()));

    state.LoadConnectionSymbols(*symbols);

    for (state.symbolClassRecordset->MoveFirst(); !state.symbolClassRecordset->Eof();
         state.symbolClassRecordset->MoveNext()) {
        cbo符號類型->addItem(state.symbolClassRecordset->Fields(u"說明"_s).toString(),
                            state.symbolClassRecordset->Fields(u"類型"_s));
    }
    cbo符號類型->setCurrentIndex(0);
    cbo符號類型_Click();

    fillStrokeCounts();
    windowBookkeeping->ResetStrokeFilters();

    for (int kind = windowKind::firstPaletteClass; kind <= windowKind::lastPaletteClass; ++kind)
        state.windowNames[kind] = symbolClassName(kind);

    state.activeWindowKind = windowKind::mainWindow;
    WindowRegistry::setTag(this, u"0"_s);

    state.strokeFiltersArmed = true;
    strokeCountFilter = 0;
    firstStrokeFilter = 0;
    state.structureWindowOpen = false;
    state.variantTableWindowOpen = false;

    RestoreWindows();

    state.browseLayout = -1;
    state.simpleBrowseMode = -1;
}

void mdi漢字字形::OpenDatabases()
{
    state.OpenDatabases(programFolder);
}

void mdi漢字字形::ApplyWindowSettings()
{
    show();
    const bool firstRun = storedNumber(state.settings.firstRunSetting) == firstRunFlag;
    // A place without a size (no settings file yet) starts maximized too.
    if (firstRun || windowSettings.width <= 0 || windowSettings.height <= 0) {
        showMaximized();
    } else {
        const double dpiX = twips::horizontalDpi(this);
        const double dpiY = twips::verticalDpi(this);
        const QRect place = keptOnScreen(QRect(twips::toPixels(windowSettings.left, dpiX),
                                               twips::toPixels(windowSettings.top, dpiY),
                                               twips::toPixels(windowSettings.width, dpiX),
                                               twips::toPixels(windowSettings.height, dpiY)));
        move(place.topLeft());
        resize(place.size());
        // The state last: the place above is where the window returns to.
        if (windowSettings.windowState == mainWindowState::fullScreen)
            showFullScreen();
        else if (windowSettings.windowState == mainWindowState::maximized)
            showMaximized();
    }
    cbo字型名稱->setCurrentText(windowSettings.fontNameSetting);
    const int size = firstRun || windowSettings.fontSizeSetting < 1 ? firstRunFontSize : windowSettings.fontSizeSetting;
    cbo字體大小->setCurrentText(QString::number(size));
}

void mdi漢字字形::RestoreWindows()
{
    if (storedNumber(state.settings.firstRunSetting) != firstRunFlag) {
        restoreLastRun();
        return;
    }
    for (const QString &item : {u"mnu_儲存視窗設定"_s, u"mnu_複製到剪貼簿"_s, u"mnu_字形孳乳包含異寫部件"_s,
                                u"mnu_字形孳乳逐級列出單一部件"_s})
        menuItem(item)->setChecked(true);
    menuItem(u"mnu_字形孳乳只列字形不列部件"_s)->setChecked(false);
    // The component search reads the stored list-level value beside the mark.
    optionSetting(state.settings, Option::逐級列出) = padded250(u"1"_s);
    chooseGlyphSet(u"mnu_楷書"_s);
    // The window manager maximizes the main window while the start-up runs;
    // its new size arrives before the preset layout divides the area. No
    // user input is handled yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    runMenuCommand(u"預設瀏覽一"_s);
}

void mdi漢字字形::restoreLastRun()
{
    SettingsStore &stored = state.settings;
    state.startupRestoreDone = 0;

    for (size_t i = 0; i < glyphSetChoices.size(); ++i) {
        if (isFlagSet(stored.glyphSetSettings[i]))
            chooseGlyphSet(glyphSetChoices[i].menuItem);
    }

    // Each window comes back in its own stored state: while the windows
    // reopen, the one activated next does not take over the maximized state
    // of the one before.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    const auto handOnMaximizedAgain =
        qScopeGuard([this] { area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); });
    if (isFlagSet(stored.windowSettingRecords[windowSectionOf(windowKind::firstPaletteClass)].open))
        runMenuCommand(isSealScript(state.currentScriptName) ? u"mnu_說文解字部首"_s : u"mnu_康熙字典部首"_s);

    for (WindowKind kind : restoreOrder) {
        if (isFlagSet(stored.windowSettingRecords[windowSectionOf(kind)].open))
            openChildWindow(kind);
    }
    restoreStacking();

    const bool listLevels = isFlagSet(optionSetting(stored, Option::逐級列出));
    menuItem(u"mnu_字形孳乳逐級列出單一部件"_s)->setChecked(listLevels);
    menuItem(u"mnu_字形孳乳只列字形不列部件"_s)->setChecked(!listLevels);
    for (size_t i = 1; i < optionKeys.size(); ++i)
        menuItem(optionKeys[i].menuItem)->setChecked(isFlagSet(stored.optionSettings[i]));
    menuItem(u"mnu_儲存視窗設定"_s)->setChecked(isFlagSet(windowSettings.saveSetting));
    menuItem(u"mnu_複製到剪貼簿"_s)->setChecked(isFlagSet(stored.copySetting));

    state.startupRestoreDone = 1;
}

// The windows reopen in their fixed order, each over the one before; then
// they take the stacking of the last shut-down, so that the palette comes
// back above the window it was above. Windows without a stored place (a
// file of an earlier version) stay below, in their opening order.
void mdi漢字字形::restoreStacking()
{
    std::vector<std::pair<int, QWidget *>> placed;
    for (QWidget *window : registry.windows()) {
        const auto kind = WindowRegistry::kindOf(window);
        const int section = kind ? windowSectionOf(*kind) : -1;
        const int place = section >= 0 ? storedNumber(state.settings.stackingPlaces[size_t(section)]) : 0;
        if (place > 0)
            placed.emplace_back(place, window);
    }
    std::ranges::stable_sort(placed, {}, &std::pair<int, QWidget *>::first);
    std::vector<QWidget *> bottomToTop;
    for (const auto &[place, window] : placed)
        bottomToTop.push_back(window);
    windowPlacement::stackInOrder(bottomToTop);
}

void mdi漢字字形::MDIForm_QueryUnload()
{
    windowBookkeeping->CaptureWindowPlacement();
}

void mdi漢字字形::MDIForm_Unload()
{
    for (const auto &recordset : {state.currentAltFormRecordset, state.symbolClassRecordset, state.currentGlyphRecordset,
                                  state.kangxiRadicalRecordset, state.shuowenRadicalRecordset}) {
        if (recordset)
            recordset->Close();
    }
    for (const auto &database : {state.mainDatabase, state.sealDatabase}) {
        if (database)
            database->Close();
    }
    SaveSettings(settingsFile(), state.settings, windowSettings, saveInputs());
}

SaveInputs mdi漢字字形::saveInputs() const
{
    const double dpiX = twips::horizontalDpi(this);
    const double dpiY = twips::verticalDpi(this);
    // The place and size of the normal state, beside the state itself; a
    // minimized window comes back normal, where it will be restored to.
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect place = normal || !normalGeometry().isValid() ? QRect(pos(), size()) : normalGeometry();
    const int state = isFullScreen() ? mainWindowState::fullScreen
                      : isMaximized() ? mainWindowState::maximized
                                      : mainWindowState::normal;
    return {
        [this](const QString &item) { return isChecked(item); },
        cbo字型名稱->currentText(),
        cbo字體大小->currentText(),
        twips::fromPixels(place.x(), dpiX),
        twips::fromPixels(place.y(), dpiY),
        twips::fromPixels(place.width(), dpiX),
        twips::fromPixels(place.height(), dpiY),
        state,
    };
}
