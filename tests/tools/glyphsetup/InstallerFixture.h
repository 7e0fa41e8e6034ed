/*
 * Shared fixture for the installer tests. SetUp points XDG_CONFIG_HOME at a temporary folder and
 * makes the program folder, and the members give each test its own registry and temporary folders.
 * Widgets are found by object name: a prefix of chk, txt or cmd followed by the row's name.
 * openWindow must therefore run before any widget helper. install() catches the message box that
 * the install button shows, and the registry helpers read and write raw values under
 * HKEY_CURRENT_USER through code page 950.
 */
#pragma once

#include "AppPaths.h"
#include "Codepage950.h"
#include "EudcFontconfig.h"
#include "InstallRows.h"
#include "ModalDialogs.h"
#include "Registry.h"
#include "RegistryFolder.h"
#include "frmGlyphInstall.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A registry of its own, a fontconfig folder of its own (XDG_CONFIG_HOME),
// and a main program's folder holding the fixture component font and its
// Kai companion (families "GlyphsetupTest" and "GlyphsetupTest Kai", one
// glyph on U+E000) and registered under App Paths.
class InstallerTest : public testing::Test {
public:
    // Ends in a slash, so file names are appended directly.
    static constexpr const char *fixtures = GLYPHKEEP_FIXTURES_DIR "/glyphsetup/";

    void SetUp() override
    {
        // Set before the program folder is made or any window opens, so the fontconfig user file
        // resolves inside the test's own folder.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        makeProgramFolder(root.path() + QStringLiteral("/program"));
    }
    // Unset again so a later test does not inherit this test's folder.
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Makes the folder with the two fonts and registers it as the main
    // program's folder.
    void makeProgramFolder(const QString &folder)
    {
        programFolder = folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        // QFile::copy does not overwrite, so calling this twice for the same folder fails.
        for (const char *font : {"Gkpeudc.tte", "Gkpeudck.tte"})
            ASSERT_TRUE(QFile::copy(QLatin1String(fixtures) + QLatin1String(font), folder + u'/' + QLatin1String(font)));
        // Registers the folder plus /glyphkeep as the main program's path.
        ASSERT_EQ(registry::registerMainProgram(folder + QStringLiteral("/glyphkeep")), registry::ERROR_SUCCESS);
    }

    // Lists every input method's keyboard layout as installed.
    static void installAllLayouts()
    {
        // One preload value per input-method row, named by the row's index and holding its layout
        // with a closing NUL; rows with no layout listed are skipped by the installer.
        for (int i = installRows::Cangjie; i < installRows::Count; ++i)
            setValue(QStringLiteral("keyboard layout\\preload"), QString::number(i),
                     installRows::rows()[i].layout.toLatin1() + '\0');
    }

    void openWindow()
    {
        // Replaces any earlier window, destroying it.
        window = std::make_unique<frmGlyphInstall>();
        window->show();
    }

    QCheckBox *box(installRows::Index row) const { return child<QCheckBox>(QStringLiteral("chk") + name(row)); }
    QLineEdit *textBox(installRows::Index row) const { return child<QLineEdit>(QStringLiteral("txt") + name(row)); }
    QPushButton *fileButton(installRows::Index row) const { return child<QPushButton>(QStringLiteral("cmd") + name(row)); }
    QPushButton *button(const QString &name) const { return child<QPushButton>(name); }

    // Presses the install button and returns the text of the message it shows.
    QString install()
    {
        QString message;
        // The handler is set before the click because the message box opens while the click runs.
        // It accepts only message boxes, and message stays empty if none is shown.
        whenModalShown([&message](QDialog &dialog) {
            if (auto *box = dynamic_cast<QMessageBox *>(&dialog)) {
                message = box->text();
                box->accept();
            }
        });
        button(QStringLiteral("cmd安裝"))->click();
        return message;
    }

    // The raw bytes of a value under HKEY_CURRENT_USER; nullopt when missing.
    static std::optional<QByteArray> value(const QString &key, const QString &name)
    {
        registry::HKEY handle = nullptr;
        if (registry::RegOpenKeyA(registry::HKEY_CURRENT_USER, key, &handle) != registry::ERROR_SUCCESS)
            return std::nullopt;
        registry::DWORD size = 0;
        QByteArray bytes;
        // Asks for the size first with no buffer, then reads into a buffer of that size; a missing
        // value fails the first call and gives nullopt.
        registry::LONG result = registry::RegQueryValueExA(handle, name, nullptr, nullptr, &size);
        if (result == registry::ERROR_SUCCESS) {
            bytes.resize(size);
            result = registry::RegQueryValueExA(handle, name, nullptr, reinterpret_cast<unsigned char *>(bytes.data()),
                                                &size);
        }
        registry::RegCloseKey(handle);
        return result == registry::ERROR_SUCCESS ? std::optional(bytes) : std::nullopt;
    }
    // The value as text, cut before its first NUL.
    static std::optional<QString> text(const QString &key, const QString &name)
    {
        const std::optional<QByteArray> bytes = value(key, name);
        if (!bytes)
            return std::nullopt;
        // Without a NUL the whole value is decoded; 255 zero bytes give an empty string.
        return codepage950::toUnicode(bytes->left(bytes->indexOf('\0') < 0 ? bytes->size() : bytes->indexOf('\0')));
    }
    static void setValue(const QString &key, const QString &name, const QByteArray &bytes)
    {
        registry::HKEY handle = nullptr;
        // Creates the key when it is missing; bytes are stored as given, so callers add the NUL
        // themselves.
        ASSERT_EQ(registry::RegCreateKeyA(registry::HKEY_CURRENT_USER, key, &handle), registry::ERROR_SUCCESS);
        ASSERT_EQ(registry::RegSetValueExA(handle, name, registry::REG_SZ,
                                           reinterpret_cast<const unsigned char *>(bytes.constData()),
                                           static_cast<registry::DWORD>(bytes.size())),
                  registry::ERROR_SUCCESS);
        registry::RegCloseKey(handle);
    }
    static QByteArray zeroTerminated(const QString &text) { return codepage950::fromUnicode(text) + '\0'; }
    static bool keyExists(const QString &key)
    {
        registry::HKEY handle = nullptr;
        if (registry::RegOpenKeyA(registry::HKEY_CURRENT_USER, key, &handle) != registry::ERROR_SUCCESS)
            return false;
        registry::RegCloseKey(handle);
        return true;
    }

    static QString eudcKey() { return installRows::rows()[installRows::Eudc].key; }
    QString componentFont() const { return programFolder + QStringLiteral("/Gkpeudc.tte"); }
    QString kaiCompanion() const { return programFolder + QStringLiteral("/Gkpeudck.tte"); }
    static QString fontconfigFile() { return QString::fromStdU16String(eudcFontconfig::userFile().u16string()); }

    RegistryFolder registryFolder;
    // Temporary folder used as XDG_CONFIG_HOME.
    QTemporaryDir config;
    // Holds the program folder and any other files a test makes.
    QTemporaryDir root;
    // Set by the latest makeProgramFolder call.
    QString programFolder;
    std::unique_ptr<frmGlyphInstall> window;

private:
    // For example, box(row) looks for "chk" followed by this name.
    static QString name(installRows::Index row) { return installRows::rows()[row].name; }
    template <class Child>
    Child *child(const QString &name) const
    {
        auto *found = window->findChild<Child *>(name);
        // A missing widget is reported by name without stopping the test, and the caller then gets
        // null.
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
};
