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
// and a runtime folder. No display unless the display of the environment is
// kept: then the office opens its windows there and a formula that would ask
// shows the candidate dialog; else it stays as it is. Offscreen: the office
// has no windows, and glyphoffice shows the dialog where nobody answers it,
// so that a run that asks waits in it.
struct OutsideOffice {
    enum class Display { None, Kept, Offscreen };

    explicit OutsideOffice(const std::filesystem::path &glyphoffice, const std::filesystem::path &extension,
                           Display display = Display::None)
        : office((prepare(glyphoffice, display), std::vector<std::filesystem::path>{extension}),
                 display == Display::Kept ? office::libreoffice::HeadlessOffice::Windows::OnDisplay
                                          : office::libreoffice::HeadlessOffice::Windows::None)
    {
    }

    RegistryFolder registryFolder;
    ConversionFolders folders;
    QTemporaryDir runtime; // others may enter it: only the socket's own folder keeps them out
    office::libreoffice::HeadlessOffice office;

private:
    void prepare(const std::filesystem::path &glyphoffice, Display display)
    {
        const std::filesystem::path program = folders.programFolder();
        registry::registerMainProgram(QString::fromStdU16String((program / "glyphkeep").u16string()));
        std::filesystem::create_symlink(glyphoffice, program / "glyphoffice");
        chmod(runtime.path().toLocal8Bit().constData(), 0755);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("GLYPHKEEP_WINDOWS_DIR", QString::fromStdU16String(folders.windowsDir().u16string()).toUtf8());
        if (display != Display::Kept)
            for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                qunsetenv(variable);
        if (display == Display::Offscreen)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};
