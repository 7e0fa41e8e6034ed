#pragma once

#include "MappingFixture.h"
#include "ModalDialogs.h"
#include "NamedWidgets.h"
#include "frmGlyphConv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A program folder with both mapping databases (the code U+E000 maps to
// "日月"), a source folder "src" and an output folder "out"; the window
// finds the program folder as its main program's folder.
class GlyphConvWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("src")) && QDir(root()).mkpath(QStringLiteral("out")));
        for (const char *file : {"glyphconv01.mdb", "glyphconv02.mdb"})
            buildMappingDatabase((root() + u'/' + QLatin1String(file)).toStdU16String(),
                                 {{QString(QChar(0xE000)), QStringLiteral("日月")}});
    }
    void TearDown() override { QDir::setCurrent(startingFolder); }

    QString root() const { return dir.path(); }
    QString programFolder() const { return root() + u'/'; }
    QString settingsFile() const { return root() + QStringLiteral("/glyphkeep.ini"); }

    void openWindow()
    {
        window = std::make_unique<frmGlyphConv>([this] { return programFolder(); }, startOffice);
        window->show();
    }

    template <class Child>
    Child *child(const QString &name) const
    {
        return namedWidgets::child<Child>(*window, name);
    }
    QString text(const QString &name) const { return namedWidgets::text(*window, name); }
    void click(const QString &name) const { namedWidgets::click(*window, name); }

    // Writes a file below the test's folder.
    QString writeFile(const QString &relativePath, const QByteArray &bytes = "text\r\n") const
    {
        QFile file(root() + u'/' + relativePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The lines of the batch's list.
    QStringList listed() const
    {
        QStringList lines;
        const auto *list = child<QListWidget>(QStringLiteral("lstNotes"));
        for (int row = 0; row < list->count(); ++row)
            lines.append(list->item(row)->text());
        return lines;
    }
    QByteArray settings() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSettings(const QByteArray &bytes) const
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Sets the two path boxes as the choice buttons would.
    void choose(const QString &source, const QString &output) const
    {
        child<QLineEdit>(QStringLiteral("txtSrcFileOrDir"))->setText(source);
        child<QLineEdit>(QStringLiteral("txtDstDir"))->setText(output);
    }

    QTemporaryDir dir;
    QString startingFolder = QDir::currentPath();
    OfficeHosts::Starter startOffice; // none: no office can be started
    std::unique_ptr<frmGlyphConv> window;
};
