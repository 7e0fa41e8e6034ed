#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace glyphoffice {

// Starts the main program and opens its help, from the application-path
// value that names the main program's executable. Without that value nothing
// is started and nothing is said.
class MainProgram {
public:
    // Reads the application-path value; nullopt when the key or value is missing.
    using AppPathReader = std::function<std::optional<QString>()>;
    // Starts a program by its path with an argument list, not waiting for it.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    MainProgram(AppPathReader appPath, Starter start);

    // The program folder: the value's text before its last "/".
    static std::optional<QString> folderOf(const QString& appPath);

    void start() const;
    // Opens the help document glyphkeep.html of the program folder through
    // the program glyphoffice beside it: in the desktop's viewer, else in a
    // window of its own, as the main program's help does.
    void openHelp() const;

    // Starts detached through QProcess.
    static bool startDetached(const QString& program, const QStringList& arguments);

private:
    AppPathReader appPath_;
    Starter start_;
};

} // namespace glyphoffice
