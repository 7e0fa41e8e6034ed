#pragma once

#include <QString>

#include <filesystem>
#include <sys/types.h>

// The pipe a headless office accepts its connections on. LibreOffice puts it
// in /tmp under a name made of the user id and the pipe's name, where any
// user could bind a socket of that name first. The pipe's name therefore
// holds a folder: the socket lies in a folder in /tmp that this user made
// new, with mode 0700, before the office starts, where nobody else can
// bind, connect or remove anything, whatever names they see.
namespace office::libreoffice::officePipe {

// Where the office's pipe of that name lies.
std::filesystem::path pathOf(const QString& name);

// The folder of an office's pipe, for the office's life.
class PipeFolder {
public:
    // Makes the folder under a name nobody can guess, which names the
    // process that made it; throws OfficeError when it cannot be made.
    // Folders of this user whose maker has ended (a killed process) go first.
    PipeFolder();
    // Removes the folder and the socket in it.
    ~PipeFolder();
    PipeFolder(const PipeFolder&) = delete;
    PipeFolder& operator=(const PipeFolder&) = delete;

    // The name the office is given for its pipe.
    const QString& pipeName() const { return pipeName_; }
    std::filesystem::path pipePath() const { return pathOf(pipeName_); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    QString pipeName_;
    std::filesystem::path folder_;
};

// A socket connected to the office `office` on the path; -1 while nobody
// listens there. Throws OfficeError when the listener is not that office
// (another process, another user, a socket that is not this user's).
int connect(const std::filesystem::path& path, pid_t office);

} // namespace office::libreoffice::officePipe
