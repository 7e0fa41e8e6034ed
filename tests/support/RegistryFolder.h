#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>

// Points the registry at a temporary folder of its own (GLYPHKEEP_REGISTRY_DIR)
// for the object's life, so a test never reads or writes the user's or the
// machine's hives.
class RegistryFolder {
public:
    RegistryFolder() { qputenv("GLYPHKEEP_REGISTRY_DIR", dir.path().toUtf8()); }
    ~RegistryFolder() { qunsetenv("GLYPHKEEP_REGISTRY_DIR"); }
    RegistryFolder(const RegistryFolder &) = delete;
    RegistryFolder &operator=(const RegistryFolder &) = delete;

    std::filesystem::path path() const { return dir.path().toStdU16String(); }
    std::filesystem::path currentUserFile() const { return path() / "HKEY_CURRENT_USER.hive"; }
    std::filesystem::path localMachineFile() const { return path() / "HKEY_LOCAL_MACHINE.hive"; }

    static QByteArray read(const std::filesystem::path &file)
    {
        QFile in(QString::fromStdU16String(file.u16string()));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void write(const std::filesystem::path &file, const QByteArray &bytes)
    {
        QFile out(QString::fromStdU16String(file.u16string()));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }

private:
    QTemporaryDir dir;
};
