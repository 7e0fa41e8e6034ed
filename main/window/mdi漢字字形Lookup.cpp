// The glyph lookup fields: focus, the automatic copy, and the lookups by
// glyph, formula and number with their found and not-found steps.
#include "mdi漢字字形.h"

#include "EngineError.h"
#include "FontSizes.h"
#include "GlyphAttributes.h"
#include "GuardedHandler.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "StatusBox.h"
#include "WindowVocabulary.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <span>
#include <vector>
#include <limits>

using namespace Qt::StringLiterals;

// A glyph's regular-script number and its numbers in the scripts of
// allScripts() (the first, 楷書, unused); -1 where the row holds none.
struct mdi漢字字形::ScriptNumbers {
    qint32 number = -1;
    std::vector<qint32> inScript;
};

namespace {

using ScriptNumbers = mdi漢字字形::ScriptNumbers;

qint32 numberOrMinusOne(const QVariant &value)
{
    return value.isNull() ? -1 : qint32(value.toLongLong());
}

ScriptNumbers readScriptNumbers(const dao::Recordset &row)
{
    ScriptNumbers numbers{numberOrMinusOne(row.Fields(u"編號"_s)), {-1}};
    for (const ScriptTables &script : allScripts().subspan(1))
        numbers.inScript.push_back(numberOrMinusOne(row.Fields(script.numberField)));
    return numbers;
}

// The font name and number handed to the glyph windows: the glyph in the
// current ancient script when it has a number there, else in regular script.
std::pair<QString, qint32> scriptChoice(const QString &scriptName, const ScriptNumbers &numbers)
{
    const std::span<const ScriptTables> scripts = allScripts();
    for (size_t i = 1; i < scripts.size(); ++i) {
        if (scriptName == scripts[i].scriptName && numbers.inScript[i] > 0)
            return {scripts[i].fontName, numbers.inScript[i]};
    }
    return {regularScriptFontName, numbers.number};
}

// The number box's text as a glyph number: none for a text that is not a
// number; a fraction rounds half to even; a value beyond 32 bits is no glyph.
std::optional<qint64> numberBoxValue(const QString &text)
{
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return 0;
    return qint64(rounded);
}

bool isEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

void copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

void mdi漢字字形::connectLookupFields()
{
    for (const AttributeBox &entry : attributeBoxTable()) {
        QLineEdit *box = this->*entry.member;
        box->setProperty("focusCode", entry.focusField);
        box->installEventFilter(this);
    }
    connect(txt字形, &QLineEdit::textChanged, this, guarded([this] { txt字形_Change(); }));
    connect(txt構字式, &QLineEdit::textChanged, this, guarded([this] { txt構字式_Change(); }));
}

bool mdi漢字字形::lookupFieldEvent(QLineEdit *box, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        lookupFieldGotFocus(box);
    else if (event->type() == QEvent::KeyPress)
        lookupFieldKeyPress(box, static_cast<QKeyEvent *>(event));
    // A text box claims no Enter before the shortcuts: the box is spared
    // matching Enter against each of its editing keys, and Enter goes on to
    // the shortcuts and to the box as before.
    return event->type() == QEvent::ShortcutOverride && isEnter(*static_cast<QKeyEvent *>(event));
}

void mdi漢字字形::lookupFieldGotFocus(QLineEdit *box)
{
    state.activeWindowKind = windowKind::mainWindow;
    state.focusedFieldId = std::int16_t(box->property("focusCode").toInt());
    if (box == txt組字字數含異寫)
        return;
    // After the mouse press that gave the focus, which would clear it.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

void mdi漢字字形::lookupFieldKeyPress(QLineEdit *box, const QKeyEvent *key)
{
    const bool enter = isEnter(*key);
    if (box == txt字形)
        txt字形_KeyPress(enter);
    else if (box == txt構字式 && enter)
        txt構字式_KeyPress();
    else if (box == txt編號 && enter)
        txt編號_KeyPress();
}

void mdi漢字字形::txt字形_Change()
{
    // The whole text selected by its range: QLineEdit::selectAll would lay
    // the unchanged text out again.
    txt字形->setSelection(0, int(txt字形->text().size()));
    QFont font = txt字形->font();
    font.setPointSize(barFontPoints);
    txt字形->setFont(font);
    if (isChecked(u"mnu_複製到剪貼簿"_s))
        copyToClipboard(txt字形->text());
}

void mdi漢字字形::txt構字式_Change()
{
    if (!isChecked(u"mnu_複製到剪貼簿"_s))
        return;
    try {
        const auto &row = state.currentGlyphRecordset;
        if (row && !row->NoMatch() && row->Fields(u"字體"_s).toInt() != 0)
            copyToClipboard(txt構字式->text());
    } catch (const dao::EngineError &) {
        // The copy is a convenience: a failure ends it quietly.
    }
}

void mdi漢字字形::txt字形_KeyPress(bool enter)
{
    QFont font = txt字形->font();
    font.setFamily(regularScriptFontName);
    txt字形->setFont(font);
    if (!enter || txt字形->text().trimmed().isEmpty())
        return;
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    state.currentGlyphRecordset->setIndex(u"字形"_s);
    state.currentGlyphRecordset->Seek(u"="_s, txt字形->text());
    if (state.currentGlyphRecordset->NoMatch()) {
        lookupNotFound();
        return;
    }
    const ScriptNumbers numbers = readScriptNumbers(*state.currentGlyphRecordset);
    if (numbers.number <= 0)
        lookupNotFound();
    else
        lookupFound(numbers);
}

void mdi漢字字形::txt構字式_KeyPress()
{
    if (txt構字式->text().trimmed().isEmpty())
        return;
    const qint32 number = AnalyseFormula();
    if (number <= 0) {
        lookupNotFound();
        return;
    }
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    state.currentGlyphRecordset->setIndex(u"編號"_s);
    state.currentGlyphRecordset->Seek(u"="_s, number);
    lookupFound(readScriptNumbers(*state.currentGlyphRecordset));
}

void mdi漢字字形::txt編號_KeyPress()
{
    const auto value = numberBoxValue(txt編號->text());
    if (!value)
        return;
    if (*value < 1) {
        lookupNotFound();
        return;
    }
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    state.currentGlyphRecordset->setIndex(u"編號"_s);
    state.currentGlyphRecordset->Seek(u"="_s, qint32(*value));
    if (state.currentGlyphRecordset->NoMatch())
        lookupNotFound();
    else
        lookupFound(readScriptNumbers(*state.currentGlyphRecordset));
}

void mdi漢字字形::lookupNotFound()
{
    for (QLineEdit *box : {txt組字字數, txt字形, txt總筆畫, txt部首, txt扣除部首筆畫, txt注音, txt內碼, txt倉頡碼, txt冊數})
        ShowBoxText(box, QString());
    const QString notFound = u"0 個字根"_s;
    ShowBoxText(txt狀態, similarGlyphsText.size() > 10 ? notFound + similarGlyphsText : notFound);
}

void mdi漢字字形::lookupFound(const ScriptNumbers &numbers)
{
    ShowGlyph(state, attributeBoxes(), regularScriptFontName, std::nullopt, numbers.number);
    const auto [fontName, number] = scriptChoice(state.currentScriptName, numbers);
    loadGlyphWindows(fontName, number,
                     {windowKind::structure, windowKind::variantTable, windowKind::evolution, windowKind::index,
                      windowKind::variantComponent});
}

void mdi漢字字形::loadGlyphWindows(const QString &fontName, qint32 number, std::initializer_list<WindowKind> order)
{
    for (WindowKind kind : order) {
        if (!state.glyphWindowOpen(kind))
            continue;
        const auto load = registry.operations(registry.findByKind(kind)).載入字形;
        if (load)
            load(fontName, txt字形->text(), number);
    }
}
