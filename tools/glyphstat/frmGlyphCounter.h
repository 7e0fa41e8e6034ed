#pragma once

#include "ShellOpenCommand.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The log viewer's window "GlyphCounter": where the missing-character log
// lies and how many entries it holds; opens the log in the text editor and
// removes the entries that the main database now resolves.
class frmGlyphCounter : public QWidget
{
public:
    struct Services {
        // The main program's folder (ending with its separator), or the
        // engine error of a missing registration.
        std::function<QString()> getAppPath;
        // The Windows folder; nullopt when there is none.
        std::function<std::optional<std::filesystem::path>()> windowsDirectory;
        // Starts a program without waiting for it; false when it cannot start.
        std::function<bool(const ProgramCall &)> startProgram;
    };

    explicit frmGlyphCounter(Services services);

private:
    void createControls();
    void Form_Load();
    void cmdOpen_Click();
    void cmdUpdate_Click();
    // The log file and its companion, those of them that exist.
    std::vector<std::filesystem::path> existingLogFiles() const;

    Services m_services;
    std::filesystem::path LogPath;

    QLineEdit *txtFile;
    QLabel *lblCount;
    QLabel *lblMessage;
    QPushButton *cmdOpen;
    QPushButton *cmdUpdate;
    QPushButton *cmdClose;
};
