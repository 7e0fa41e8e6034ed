#pragma once

#include "AppPaths.h"
#include "ConversionFixture.h"
#include "HeadlessOffice.h"
#include "RegistryFolder.h"

#include <QTemporaryDir>

#include <filesystem>
#include <sys/stat.h>

// A headless office with the add-in installed, whose environment names a
// registry of its own (the main program in a program folder holding the
// conversion fixture's database and a link to `glyphoffice`), a Windows folder
// and a runtime folder. No display: a formula that would ask stays as it is.
struct OutsideOffice {
    explicit OutsideOffice(const std::filesystem::path &glyphoffice, const std::filesystem::path &extension)
        : office((prepare(glyphoffice), std::vector<std::filesystem::path>{extension}))
    {
    }

    RegistryFolder registryFolder;
    ConversionFolders folders;
    QTemporaryDir runtime; // others may enter it: only the socket's own folder keeps them out
    office::libreoffice::HeadlessOffice office;

private:
    void prepare(const std::filesystem::path &glyphoffice)
    {
        const std::filesystem::path program = folders.programFolder();
        registry::registerMainProgram(QString::fromStdU16String((program / "glyphkeep").u16string()));
        std::filesystem::create_symlink(glyphoffice, program / "glyphoffice");
        chmod(runtime.path().toLocal8Bit().constData(), 0755);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("GLYPHKEEP_WINDOWS_DIR", QString::fromStdU16String(folders.windowsDir().u16string()).toUtf8());
        for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            qunsetenv(display);
    }
};
