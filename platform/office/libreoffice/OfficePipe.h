#pragma once

#include <QString>

#include <filesystem>
#include <sys/types.h>

// The pipe a headless office accepts its connections on. LibreOffice puts it
// in /tmp under a name made of the user id and the pipe's name; it makes the
// socket the user's alone, but the name could be taken first by another
// user, so the name is new and unguessable for every office, claimed before
// the office starts, and a listener on it that is not the office is refused.
namespace office::libreoffice::officePipe {

// A name nobody can guess.
QString newName();

// Where the office's pipe of that name lies.
std::filesystem::path pathOf(const QString& name);

// Claims the path with a socket of ours that nobody listens on, which the
// office replaces when it starts accepting (another user can neither remove
// it from the sticky /tmp nor have put one of theirs there first: then this
// throws OfficeError).
void claim(const std::filesystem::path& path);

// Removes the socket at the path when it is ours.
void release(const std::filesystem::path& path);

// A socket connected to the office `office` on the path; -1 while nobody
// listens there. Throws OfficeError when the listener is not that office
// (another process, another user, a socket that is not this user's).
int connect(const std::filesystem::path& path, pid_t office);

} // namespace office::libreoffice::officePipe
