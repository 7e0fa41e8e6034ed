#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace addinextension {

// A program of ours started from inside the office, by its path with an
// argument list, that serves the office's requests. The program gets the
// office's environment and the bootstrap of the office's UNO runtime, so it
// can connect back. Its standard input is a socket to the office: a request
// goes to it as one line, and the program answers one line on the same
// socket when it has done it. When the socket closes on the office's side
// (this object ends, or the office does) the program ends.
//
// A thread of the office reads the answers and collects the child when it
// ends. The program is spawned without a copy of the office's memory
// (posix_spawn), so neither the start nor the office's work after it pays
// for one.
class OutsideProgram {
public:
    // Starts the program and returns at once; null when it cannot be started.
    static std::unique_ptr<OutsideProgram> start(const QString& program, const QStringList& arguments);
    ~OutsideProgram();
    OutsideProgram(const OutsideProgram&) = delete;
    OutsideProgram& operator=(const OutsideProgram&) = delete;

    bool running() const;
    // Whether a request is still unanswered.
    bool busy() const;
    // Sends a request (one line, without its end) to a running program that
    // is not busy; `hold` is kept until the answer comes or the program ends,
    // whichever is first. When the program ends first (killed, crashed),
    // `unanswered` is called just before the hold goes, on the thread that
    // reads the answers. False when the request could not be sent.
    bool request(const QByteArray& line, std::shared_ptr<void> hold, std::function<void()> unanswered = {});
    // Asks the program to bring the window it shows to the front (SIGUSR1,
    // which our programs take for that).
    void callToFront() const;

    struct State;

private:
    OutsideProgram(pid_t pid, std::shared_ptr<State> state) : pid_(pid), state_(std::move(state)) {}

    pid_t pid_;
    std::shared_ptr<State> state_; // shared with the thread that reads the answers
};

} // namespace addinextension
