#pragma once

#include <QString>
#include <QStringList>

#include <memory>

typedef void* oslProcess;

namespace addinextension {

// A program of ours started from inside the office, by its path with an
// argument list. The program gets the office's environment and the bootstrap
// of the office's UNO runtime, so it can connect back; the office watches the
// child and collects it when it ends.
class OutsideProgram {
public:
    // Starts the program and returns at once; null when it cannot be started.
    static std::unique_ptr<OutsideProgram> start(const QString& program, const QStringList& arguments);
    ~OutsideProgram();
    OutsideProgram(const OutsideProgram&) = delete;
    OutsideProgram& operator=(const OutsideProgram&) = delete;

    bool running() const;
    // Asks the program to bring the window it shows to the front (SIGUSR1,
    // which our programs take for that).
    void callToFront() const;

private:
    explicit OutsideProgram(oslProcess process) : process_(process) {}

    oslProcess process_;
};

} // namespace addinextension
