#pragma once

#include "glyphoffice/ConversionEnvironment.h"
#include "glyphoffice/ToolItemCommand.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace glyphoffice {

// Runs conversion items for the add-in inside the office, in this process,
// over one connection to the office: each takes the document of the frame the
// office offers under the command's name, and runs the item on it as a click
// would (the host's procedures, the candidate dialog of the environment).
// Nothing of a run stays for the next but the connection.
class ToolItemRunner {
public:
    // Connects to the office's socket; `lost` is called (on a thread of the
    // connection) when the office ends it during a run. A connection the
    // office drops at its first call, or between runs, is made again (once
    // for a call). Throws OfficeError when the office cannot be reached.
    explicit ToolItemRunner(const QString& socket, std::function<void()> lost = {});
    ~ToolItemRunner();
    ToolItemRunner(const ToolItemRunner&) = delete;
    ToolItemRunner& operator=(const ToolItemRunner&) = delete;

    // Throws OfficeError when the office offers no such frame, or closes the
    // document or ends while the item runs.
    void run(const ToolItemCommand& command, const ConversionEnvironment& environment);

    // Pays ahead what only a process's first run would pay (the dialog's first
    // drawing, the database's first reading); keeps nothing for the runs.
    void prepare(const ConversionEnvironment& environment);

private:
    struct Connection;
    std::unique_ptr<Connection> connect() const;

    QString socket_;
    std::function<void()> lost_;
    std::shared_ptr<std::atomic<bool>> running_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<Connection> connection_;
};

// One item over a connection of its own.
void runToolItem(const ToolItemCommand& command, const ConversionEnvironment& environment);

} // namespace glyphoffice
