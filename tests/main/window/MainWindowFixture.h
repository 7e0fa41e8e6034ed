#pragma once

#include "FixtureDatabases.h"
#include "SharedState.h"
#include "TList.h"
#include "WindowRegistry.h"
#include "mdi漢字字形.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A program folder with the fixture databases (the base rows plus the rows a
// test adds) and a main window started on it.
class MainWindowFixture : public ::testing::Test
{
protected:
    struct LoadCall {
        WindowKind window;
        QString fontName;
        QString glyphText;
        qint32 number;
        bool operator==(const LoadCall &) const = default;
    };

    std::filesystem::path folder() const { return dir.path().toStdU16String(); }

    void buildDatabases(const QString &extraMainRows = {})
    {
        fixtures::buildDatabases(folder(), {{QStringLiteral("glyphkeep.mdb"),
                                             fixtures::fixtureText(QStringLiteral("rows/base-main.sql")) + extraMainRows}});
    }

    mdi漢字字形 &start(const QString &extraMainRows = {})
    {
        buildDatabases(extraMainRows);
        window = std::make_unique<mdi漢字字形>(state, folder());
        window->MDIForm_Load();
        return *window;
    }

    // A loaded child window of this kind in the main window's MDI area, with
    // a tree and a 載入字形 that records its calls.
    TList *openChildWindow(WindowKind kind)
    {
        auto *child = new QWidget;
        WindowRegistry::setTag(child, QString::number(kind));
        auto *tree = new TList(child);
        tree->setObjectName(QStringLiteral("tree字形樹狀結構"));
        window->mdiArea()->addSubWindow(child)->show();
        WindowOperations operations;
        operations.載入字形 = [this, kind](const QString &fontName, const QString &glyphText, qint32 number) {
            loadCalls.append({kind, fontName, glyphText, number});
        };
        operations.部件查詢 = [this](int strokes, int firstStroke) { paletteQueries.append({strokes, firstStroke}); };
        window->loadedWindows().add(child, operations);
        return tree;
    }

    QTemporaryDir dir;
    SharedState state;
    std::unique_ptr<mdi漢字字形> window;
    QList<LoadCall> loadCalls;
    QList<std::pair<int, int>> paletteQueries;
};

inline std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}
