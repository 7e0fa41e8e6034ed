#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <filesystem>
#include <sys/types.h>
#include <vector>

namespace office::libreoffice {

// A LibreOffice of our own, without windows, for the document tools and the
// tests: a private profile folder, a pipe named after this process, extensions
// installed into that profile before the start, and its end by its process
// id. It never touches an office the user has open. A test may let it open
// its windows on the display of the environment, as a user's office does.
class HeadlessOffice {
public:
    enum class Windows { None, OnDisplay };

    // Starts the office and connects to it; throws OfficeError when it does
    // not accept a connection in time.
    explicit HeadlessOffice(std::vector<std::filesystem::path> extensions = {}, Windows windows = Windows::None);
    ~HeadlessOffice();
    HeadlessOffice(const HeadlessOffice&) = delete;
    HeadlessOffice& operator=(const HeadlessOffice&) = delete;

    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
    css::uno::Reference<css::frame::XDesktop2> desktop() const;
    pid_t pid() const { return pid_; }
    QString pipeName() const { return pipeName_; }
    // Starts the office again after its bridge was lost.
    void restart();

private:
    void installExtensions() const;
    void start();
    void spawnOffice();
    // Connects; -1 once connected, else the exit code of an office that ended.
    int connect();
    void stop();
    QString profileUrl() const;
    QString cacheUrl() const;

    std::vector<std::filesystem::path> extensions_;
    Windows windows_;
    std::filesystem::path folder_;
    QString pipeName_;
    pid_t pid_ = -1;
    css::uno::Reference<css::uno::XComponentContext> context_;
};

// The context of a UNO client in this process (bootstrapped once).
css::uno::Reference<css::uno::XComponentContext> localContext();
// Connects to an office that accepts on the pipe; empty when it does not.
css::uno::Reference<css::uno::XComponentContext> connectToPipe(const QString& pipeName);

} // namespace office::libreoffice
