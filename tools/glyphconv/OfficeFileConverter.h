#pragma once

#include "BatchProgress.h"

#include <QString>

#include <functional>

class CodeMapping;
class OfficeHosts;

namespace office {
class Application;
class Document;
}

// Converts Word documents and presentations of a batch in their office: a
// copy of the file is opened there, converted story by story, saved and
// closed. A stop, tested after every story, note, comment, header or footer
// and shape, closes the copy unsaved and deletes it.
class OfficeFileConverter
{
public:
    using Progress = BatchProgress;

    OfficeFileConverter(OfficeHosts &hosts, CodeMapping &mapping, const bool &stopRequested, Progress progress);

    // True when the converted copy was saved; false after a stop.
    bool ConvertWordFile(const QString &source, const QString &destination);
    bool ConvertPowerPointFile(const QString &source, const QString &destination);

private:
    // Copies the file and opens the copy in the host.
    std::shared_ptr<office::Document> openCopy(office::Application &host, const QString &source,
                                               const QString &destination);
    // Word's progress after a code found at `end` of its story.
    bool wordCodeDone(int end);
    bool finish(office::Document &copy, const QString &destination, bool walkedWhole);

    OfficeHosts &m_hosts;
    CodeMapping &m_mapping;
    const bool &m_stopRequested;
    Progress m_progress;
    QString SavedStatus;
    int TotalLength = 0;
    int Percent = 0;
};
