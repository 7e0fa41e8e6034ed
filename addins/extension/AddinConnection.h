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
};

} // namespace addinextension
