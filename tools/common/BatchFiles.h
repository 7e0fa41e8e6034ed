#pragma once

#include <QString>

#include <vector>

// The files a batch takes from its source: the plain files of a folder (no
// folders, no hidden files), in name order, or the one file chosen. What the
// batch cannot take is still listed, so that the window can say it passed
// it over.
struct BatchFile {
    enum class Kind {
        Regular,       // a regular file, or a link to one
        NotRegular,    // a device, pipe, socket or dangling link
        UnreadableName // a name that is not UTF-8: no path of ours can name it
    };
    QString name; // undecodable bytes shown as U+FFFD
    Kind kind = Kind::Regular;
};

std::vector<BatchFile> filesOfFolder(const QString &folder);
BatchFile fileAt(const QString &path);
