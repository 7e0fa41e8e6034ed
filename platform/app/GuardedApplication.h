#pragma once

#include <QApplication>

#include <functional>

namespace dao {
class EngineError;
}

// The application object of the main program. An engine error that no step
// traps itself reaches the top of the event loop here: the user is shown its
// number and description, and the program ends.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const dao::EngineError &)>;

    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the message and ends the event loop with a failure code. Also for
    // errors caught outside the event loop (during start-up).
    void reportFatalError(const dao::EngineError &error);

    // Reports an error caught where an event handler is entered, when the
    // running application is a GuardedApplication; false without one (a
    // test's plain QApplication), and the caller lets the error go on.
    static bool reportFromHandler(const dao::EngineError &error);

    // Replaces the message box, for tests.
    void setErrorReporter(ErrorReporter reporter);

    static QString messageText(const dao::EngineError &error);

private:
    ErrorReporter reporter;
    bool failed = false;
};
