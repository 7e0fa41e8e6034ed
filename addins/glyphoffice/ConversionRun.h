#pragma once

#include "ConversionEnvironment.h"
#include "LeftFormulas.h"
#include "MissingCharacterLog.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class CandidateChooser;

namespace office {
class Application;
class Document;
} // namespace office

// One run of a conversion command in a host: from its start the status says
// that formulas are being converted, the wait pointer shows and, where the
// host's command asks for it, screen updating is off. The run holds its
// missing-character log and the resolver over the main database; ending it puts
// the host back, shows the final status and saves the log when it changed.
// A run lives only as long as the documents it works on: once one of them is
// closed, its candidate dialog closes and the run stops (RunStopped). A run
// that a failure ends puts the host's screen and pointer back as it goes.
class ConversionRun {
public:
    enum class Screen { Updating, Frozen };

    ConversionRun(office::Application &application, const ConversionEnvironment &environment, Screen screen);
    ~ConversionRun();
    ConversionRun(const ConversionRun &) = delete;
    ConversionRun &operator=(const ConversionRun &) = delete;

    // Opens the resolver; when the database cannot be opened the run ends with
    // the message under `title` and false comes back.
    bool openResolver(const QString &title);
    FormulaResolver &resolver() { return *resolver_; }
    // Releases the database once every formula is converted.
    void closeResolver() { resolver_.reset(); }
    const std::optional<std::filesystem::path> &windowsDir() const { return windowsDir_; }
    office::Application &host() { return application; }

    // Adds a document the run works on. Watched documents must outlive the run.
    void watch(const office::Document &document);
    // Whether a watched document was closed.
    bool abandoned() const;
    // Throws RunStopped once a watched document was closed.
    void goOn() const;
    // Ends a run that stopped: the copy, unfinished, is closed unsaved where
    // it is still open and its file `copyName` deleted ("" when none was
    // made); the status, or a message when none of the run's documents is
    // left to show it, says that the conversion stopped.
    void stop(office::Document *copy, const QString &copyName, const QString &title);

    // Ends the run with a status line.
    void end(const QString &status);
    // Ends a run that went through the document with the status of the
    // formulas it left unconverted, `left`; those the log cannot hold are
    // not said to be in it.
    void finish(const LeftFormulas &left);
    // Ends the run with no status, then shows a message.
    void fail(const QString &text, const QString &title);

private:
    // Saves the log when it changed; returns the count of entries it cannot hold.
    int saveLog();
    // Screen updating back on where the run froze it, the wait pointer off.
    void release();

    office::Application &application;
    Screen screen;
    std::optional<std::filesystem::path> windowsDir_;
    MissingCharacterLog log;
    ConversionEnvironment environment;
    std::unique_ptr<FormulaResolver> resolver_;
    std::vector<const office::Document *> watched;
    CandidateChooser *chooser = nullptr; // the resolver's, closed by the watch while the run lives
    bool ended = false;
};
