#pragma once

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "OfficePipe.h"

#include <QString>
#include <filesystem>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace office::libreoffice {

class OfficeFolders;

// A LibreOffice of our own, without windows, for the document tools and the
// tests: a profile folder of its own (a copy of the user's prepared profile,
// so that it starts in a few seconds), extensions installed into that
// profile before the start, and its end by its process id. Its life is tied
// to this process's (see officeProcess::start): a killed program leaves no
// office running, and the next office removes the folder it left. Its pipe
// lies in a folder of its own that only this user can enter (see
// officePipe), and a peer on it that is not that office (by process id) is
// refused. Its profile's path, which names the office's own pipe in /tmp,
// is given in its environment, out of the process list, and is new for
// every start. It never touches an office the user has open. A
// test may let it open its windows on the display of the environment, as a
// user's office does.
class HeadlessOffice {
public:
    enum class Windows { None, OnDisplay };
    // The office's locale: this process's, or the same with a UTF-8
    // character type (see withUtf8Locale), in which it reads and saves any
    // file name.
    enum class Locale { Inherited, Utf8 };

    // Starts the office and connects to it; throws OfficeError when it does
    // not accept a connection in time.
    explicit HeadlessOffice(std::vector<std::filesystem::path> extensions = {}, Windows windows = Windows::None,
                            Locale locale = Locale::Inherited);
    ~HeadlessOffice();
    HeadlessOffice(const HeadlessOffice&) = delete;
    HeadlessOffice& operator=(const HeadlessOffice&) = delete;

    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
    css::uno::Reference<css::frame::XDesktop2> desktop() const;
    pid_t pid() const { return pid_; }
    QString pipeName() const { return pipe_.pipeName(); }
    // Starts the office again after its bridge was lost.
    void restart();

private:
    void installExtensions() const;
    void start();
    bool startOnce();
    void spawnOffice();
    // Connects; -1 once connected, else the exit code of an office that ended.
    int connect();
    bool connectOnce();
    void stop();
    // Records the office's version as the last one that ran in the profile;
    // true when the profile did not name it yet.
    bool recordVersion() const;
    QString profileUrl() const;
    QString cacheUrl() const;
    // The profile and the extension cache, as the office's settings.
    std::vector<std::string> settings() const;

    std::vector<std::filesystem::path> extensions_;
    Windows windows_;
    Locale locale_;
    std::unique_ptr<OfficeFolders> folders_;
    officePipe::PipeFolder pipe_;
    pid_t pid_ = -1;
    css::uno::Reference<css::bridge::XBridge> bridge_;
    css::uno::Reference<css::uno::XComponentContext> context_;
};

// The context of a UNO client in this process (bootstrapped once).
css::uno::Reference<css::uno::XComponentContext> localContext();

} // namespace office::libreoffice
