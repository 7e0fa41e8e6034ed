/*
 * Converts Word documents and presentations through an office host taken from OfficeHosts.
 * openCopy copies the source to the destination and opens the copy, and the text is converted part
 * by part with convertStory. finish then either saves and closes the copy or, after a stop, closes
 * it and deletes the file. Each conversion runs inside hostCall, and a guard closes the copy
 * unsaved when an exception leaves the conversion. Word's progress is built from SavedStatus,
 * TotalLength and Percent, which ConvertWordFile sets before each walk.
 */
#include "OfficeFileConverter.h"

#include "CodeMapping.h"
#include "HostCall.h"
#include "OfficeHosts.h"
#include "RuntimeErrors.h"
#include "StoryConversion.h"
#include "WordStoryWalk.h"
#include "office/Application.h"
#include "office/DocumentWalk.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/Presentation.h"
#include "office/TextDocument.h"

#include <QFile>
#include <QScopeGuard>

#include <exception>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// The percentage shown while a document is walked never goes above 99.
constexpr int maxPercent = 99;

// Closes the document unsaved when a failure leaves the scope: the failure is
// what is reported, not a failing close after it (an office that died).
auto closedOnFailure(office::Document &document)
{
    // The guard counts the exceptions in flight when it is made. A larger count at scope exit
    // means the scope is being left by a throw, which is the only case that closes the document.
    return qScopeGuard([&document, failures = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() == failures)
            return;
        // A failing close is swallowed, so the exception already in flight is the one that
        // propagates.
        try {
            document.Close();
        } catch (...) {
        }
    });
}

// Each text frame and table cell of a presentation is converted; the stop is
// asked after each shape.
class SlideTexts : public office::SlidePartVisitor {
public:
    SlideTexts(CodeMapping &mapping, const bool &stopRequested)
        : m_mapping(mapping)
        , m_stopRequested(stopRequested)
    {
    }

    bool part(const office::PartsInStep &parts) override
    {
        // The first part of each step is converted. afterEach always returns true, so a story is
        // never cut short, and stops are checked only at shape ends.
        convertStory(*parts.front(), m_mapping, [](int) { return true; });
        return true;
    }

    // Returning false once a stop is requested ends the walk after the current shape.
    bool shapeEnds() override { return !m_stopRequested; }

private:
    CodeMapping &m_mapping;
    const bool &m_stopRequested;
};

} // namespace

OfficeFileConverter::OfficeFileConverter(OfficeHosts &hosts, CodeMapping &mapping, const bool &stopRequested,
                                         Progress progress)
    : m_hosts(hosts)
    , m_mapping(mapping)
    , m_stopRequested(stopRequested)
    , m_progress(std::move(progress))
{
}

bool OfficeFileConverter::ConvertWordFile(const QString &source, const QString &destination)
{
    return hostCall([&] {
        office::Application &word = m_hosts.host(office::WordHostName, false);
        // The status as it stands when the conversion starts; every percentage is appended to it.
        SavedStatus = m_progress.status();
        const auto opened = openCopy(word, source, destination);
        // The guard is made before the type check, so a file that opens but is not a Word document
        // is closed again when the error is thrown.
        const auto closeAfterFailure = closedOnFailure(*opened);
        const auto copy = std::dynamic_pointer_cast<office::TextDocument>(opened);
        if (!copy)
            throw runtimeError::automationError(u"not a Word document: "_s + destination);
        // Only the main text's length is measured. Positions in other stories are compared against
        // it too, which is why wordCodeDone caps the percentage.
        TotalLength = copy->Content()->Length();
        Percent = 0;
        const bool whole = walkWordStories(
            *copy, [this](office::Story &story) { convertStory(story, m_mapping, [this](int end) { return wordCodeDone(end); }); },
            [this] { return m_stopRequested; });
        // Comments are written only when the walk was not stopped.
        if (whole)
            copy->WriteComments();
        return finish(*copy, destination, whole);
    });
}

bool OfficeFileConverter::ConvertPowerPointFile(const QString &source, const QString &destination)
{
    return hostCall([&] {
        office::Application &powerPoint = m_hosts.host(office::PowerPointHostName, true);
        const auto opened = openCopy(powerPoint, source, destination);
        const auto closeAfterFailure = closedOnFailure(*opened);
        const auto copy = std::dynamic_pointer_cast<office::Presentation>(opened);
        if (!copy)
            throw runtimeError::automationError(u"not a presentation: "_s + destination);
        SlideTexts texts(m_mapping, m_stopRequested);
        // The walk's result decides whether finish saves the copy or deletes it.
        return finish(*copy, destination, office::walkSlideParts({copy.get()}, texts));
    });
}

std::shared_ptr<office::Document> OfficeFileConverter::openCopy(office::Application &host, const QString &source,
                                                                const QString &destination)
{
    std::error_code error;
    // Checked first, so a missing source raises the file-not-found error rather than the access
    // error from copy_file.
    if (!std::filesystem::exists(source.toStdU16String(), error))
        throw runtimeError::fileNotFound();
    // Made new: a file or a link of that name is neither written into nor
    // followed.
    if (!std::filesystem::copy_file(source.toStdU16String(), destination.toStdU16String(),
                                    std::filesystem::copy_options::none, error))
        throw runtimeError::pathFileAccess();
    // The host opens the copy, never the source file.
    return host.Open(destination);
}

// Lets pending events run (the stop question among them), then shows how
// far the file has come: positions of every story against the main text's
// length, at most 99 %.
bool OfficeFileConverter::wordCodeDone(int end)
{
    // Pending events run before the stop flag is read, so a stop asked for just now is seen at
    // this code.
    m_progress.pump();
    // A document whose main text is empty shows no percentage, and nothing is divided by zero.
    if (TotalLength > 0) {
        // With TotalLength 1000, an end of 250 gives 25 %, and an end of 1200 gives 120, capped to
        // 99. An end of 5 gives 0, which leaves the status unchanged.
        Percent = std::min(maxPercent, int(double(end) / TotalLength * 100));
        if (Percent > 0)
            m_progress.setStatus(SavedStatus + u"已完成 "_s + QString::number(Percent) + u'%');
    }
    return !m_stopRequested;
}

bool OfficeFileConverter::finish(office::Document &copy, const QString &destination, bool walkedWhole)
{
    if (!walkedWhole) {
        // A stopped copy is closed without saving and then deleted.
        copy.Close();
        QFile::remove(destination);
        return false;
    }
    copy.Save();
    copy.Close();
    return true;
}
