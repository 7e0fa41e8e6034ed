/*
 * Carries one conversion run. The constructor puts the host into its busy state, and openResolver
 * ties the resolver and the chooser to the run's watch over documents. The ending paths stop,
 * finish and fail all go through end, which releases the host, sets the status and saves the log.
 * The destructor detaches the chooser's hooks and restores screen and cursor for a run that never
 * reached end.
 */
#include "ConversionRun.h"

#include "CandidateChooser.h"
#include "FormulaResolver.h"
#include "RunStopped.h"
#include "SkipOnFailure.h"
#include "office/Application.h"
#include "office/Document.h"

#include <algorithm>

// windowsDir_ is declared before log, so log is built from the folder already fetched (an empty
// path when unknown); declared after it, log would read windowsDir_ before it is set.
ConversionRun::ConversionRun(office::Application &application, const ConversionEnvironment &environment, Screen screen)
    : application(application)
    , screen(screen)
    , windowsDir_(environment.windowsDir())
    , log(windowsDir_.value_or(std::filesystem::path()))
    , environment(environment)
{
    application.SetStatusBar(conversionTexts::converting);
    application.SetWaitCursor(true);
    if (screen == Screen::Frozen)
        application.SetScreenUpdating(false);
}

ConversionRun::~ConversionRun()
{
    // The chooser can be a static that outlives the run, and its hooks capture this, so they are
    // cleared before the run goes away.
    if (chooser) {
        chooser->closeWhen({});
        chooser->stepBackWhen({});
    }
    // Only a run that never reached end, such as one left through an exception, restores the host
    // here; ended keeps a finished run from doing it twice.
    if (!ended)
        skipOnFailure([&] { release(); });
}

bool ConversionRun::openResolver(const QString &title)
{
    resolver_ = environment.openResolver(log);
    if (!resolver_) {
        fail(conversionTexts::noDatabase, title);
        return false;
    }
    // Both hooks call abandoned at each use, so documents watched after this call count too;
    // closing any of them stops lookups and closes the dialog.
    resolver_->stopWhen([this] { return abandoned(); });
    chooser = &environment.chooser();
    chooser->closeWhen([this] { return abandoned(); });
    // A failing query to the host counts as no dialog shown.
    chooser->stepBackWhen([this] {
        bool shown = false;
        skipOnFailure([&] { shown = application.OwnDialogShown(); });
        return shown;
    });
    return true;
}

void ConversionRun::watch(const office::Document &document)
{
    watched.push_back(&document);
}

bool ConversionRun::abandoned() const
{
    return std::any_of(watched.begin(), watched.end(), [](const office::Document *document) { return document->Closed(); });
}

void ConversionRun::goOn() const
{
    if (abandoned())
        throw RunStopped{};
}

void ConversionRun::stop(office::Document *copy, const QString &copyName, const QString &title)
{
    // The resolver and its database go first, before the copy is closed and its file deleted.
    resolver_.reset();
    if (copy)
        skipOnFailure([&] {
            if (!copy->Closed())
                copy->Close();
        });
    if (!copyName.isEmpty())
        skipOnFailure([&] { application.Kill(copyName); });
    // The status bar belongs to the active document: said there only while
    // one of the run's documents is left, never in another document's.
    const bool documentLeft =
        std::any_of(watched.begin(), watched.end(), [](const office::Document *document) { return !document->Closed(); });
    // While any watched document is still open the status says the run stopped; otherwise the
    // status is cleared and a message box says it instead.
    end(documentLeft ? conversionTexts::stopped : QString());
    if (!documentLeft)
        application.MessageBox(conversionTexts::stopped, title);
}

void ConversionRun::end(const QString &status)
{
    resolver_.reset();
    // Set before release so the destructor does not restore screen and cursor a second time.
    ended = true;
    release();
    application.SetStatusBar(status);
    saveLog();
}

void ConversionRun::release()
{
    if (screen == Screen::Frozen)
        application.SetScreenUpdating(true);
    application.SetWaitCursor(false);
}

void ConversionRun::finish(const LeftFormulas &left)
{
    // The log is saved first so the entries it could not hold can be taken off the logged count: 5
    // logged with 2 unwritable shows 3; max keeps the number from going below zero.
    const int unlogged = saveLog();
    end(conversionTexts::doneStatus(left.count, std::max(0, left.logged - unlogged)));
}

int ConversionRun::saveLog()
{
    // Without a Windows folder the log was built on an empty path, so nothing is saved and nothing
    // counts as unwritable.
    if (!log.changed() || !windowsDir_)
        return 0;
    return log.SaveMissingLog().unwritable;
}

void ConversionRun::fail(const QString &text, const QString &title)
{
    // end runs first, so the screen and wait pointer are back before the message box appears.
    end(QString());
    application.MessageBox(text, title);
}
