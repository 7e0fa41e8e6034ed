#pragma once

#include <QString>

// The source a batch tool remembers between runs: a folder, and a file name
// in it when the source is one file.
struct RememberedSource {
    QString SourceFolder;   // without a trailing separator
    QString SourceFileName; // empty when the source is the folder

    // The folder, or the whole path of the file: what the source box shows,
    // and what is stored at unload (built from the parts, not from the box).
    QString path() const;

    // The source as a stored value names it now: empty when the value is
    // empty or names nothing that exists; a file when it names a regular
    // file; else a folder (one trailing separator dropped).
    static RememberedSource restore(const QString &storedPath);
};

// The path less one trailing "/" (the root "/" stays as it is).
QString withoutTrailingSeparator(const QString &path);

// The text before the path's last "/" and the text after it.
struct PathParts {
    QString folder;
    QString name;
};
PathParts splitAtLastSeparator(const QString &path);
