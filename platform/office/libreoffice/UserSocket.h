#pragma once

#include <filesystem>

namespace office::libreoffice {

// A listening Unix socket that only this user reaches: it lies in a folder of
// its own with mode 0700 (under $XDG_RUNTIME_DIR, else /tmp), and a peer of
// another user id that got through anyway (root) is turned away. Whoever
// connects to a bridge over it controls the office, so it is never left open
// to others, not even for a moment: the folder exists before the socket.
class UserSocket {
public:
    // Throws OfficeError when the folder or the socket cannot be made.
    UserSocket();
    // Removes the socket and its folder.
    ~UserSocket();
    UserSocket(const UserSocket&) = delete;
    UserSocket& operator=(const UserSocket&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Waits for the next peer of this user and returns its connected socket;
    // -1 once stopped.
    int accept();
    // Makes a waiting accept return -1, from any thread.
    void stop();

    // Connects to the socket at `path`; -1 when nobody accepts there or this
    // process may not reach it.
    static int connect(const std::filesystem::path& path);

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
    int listening_ = -1;
};

} // namespace office::libreoffice
