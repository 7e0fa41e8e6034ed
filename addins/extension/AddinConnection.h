#pragma once

namespace office {
class Application;
}

namespace addinextension {

// An add-in's connection to one host (one office module): what a host's
// loading and unloading of the add-in runs.
class AddinConnection {
public:
    virtual ~AddinConnection() = default;

    virtual void OnConnection(office::Application& application) = 0;
    // 1: the user unloads the add-in; 0: the host shuts down.
    virtual void OnDisconnection(int removeMode) = 0;
    // The host asks about the add-in's commands (it builds a menu or a
    // toolbar that holds them, or is about to dispatch one): what a click
    // needs can get ready before it comes. Called often, so it must be cheap
    // once done.
    virtual void OnCommandsQueried() {}
};

} // namespace addinextension
