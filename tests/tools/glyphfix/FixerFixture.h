#pragma once

#include "ModalDialogs.h"
#include "NamedWidgets.h"
#include "frmGlyphFix.h"
#include "office/memory/MemoryApplication.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// What a test document holds.
enum class Content {
    Plain,            // no private-use character
    Codes,            // private-use characters in the main text
    CodesAndFootnote, // and in a footnote
    NoDocument,       // a file that is no Word document (the office never sees it)
};

// A program folder (the main program's folder) with a source folder "src";
// Word documents are documents of an in-memory Word host stored under their
// paths, whose files hold bytes of their own, so that a save shows.
class GlyphFixTest : public testing::Test {
protected:
    void TearDown() override { QDir::setCurrent(startingFolder); }

    QString root() const { return dir.path(); }
    QString path(const QString &relativePath) const { return root() + u'/' + relativePath; }
    QString settingsFile() const { return path(QStringLiteral("glyphkeep.ini")); }

    // The file's bytes are "<name> as it was"; the office holds `content`.
    QString prepare(const QString &relativePath, Content content);
    QString prepare(const QString &relativePath, std::shared_ptr<office::Document> document);
    static QByteArray originalBytes(const QString &relativePath) { return relativePath.toUtf8() + " as it was"; }
    QByteArray read(const QString &relativePath) const;
    // Whether the file under the name is what the office saved: the batch
    // put its saved copy there.
    bool savedByOffice(const QString &relativePath) const;
    // Every file of the folder, hidden ones too.
    QStringList filesIn(const QString &relativePath) const
    {
        QStringList files = QDir(path(relativePath)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        files.sort();
        return files;
    }

    void openWindow();
    QString text(const QString &name) const { return namedWidgets::text(*window, name); }
    void click(const QString &name) const { namedWidgets::click(*window, name); }
    void choose(const QString &source) const
    {
        namedWidgets::child<QLineEdit>(*window, QStringLiteral("txtSrcFileOrDir"))->setText(source);
    }
    // The lines of the batch's list.
    QStringList listed() const
    {
        QStringList lines;
        const auto *list = namedWidgets::child<QListWidget>(*window, QStringLiteral("lstNotes"));
        for (int row = 0; row < list->count(); ++row)
            lines.append(list->item(row)->text());
        return lines;
    }
    QLabel &status() const { return *namedWidgets::child<QLabel>(*window, QStringLiteral("lblMessage")); }

    QTemporaryDir dir;
    QString startingFolder = QDir::currentPath();
    bool appPathRegistered = true;
    std::shared_ptr<office::memory::MemoryApplication> word;
    int officeStarts = 0;
    std::unique_ptr<frmGlyphFix> window;
};
