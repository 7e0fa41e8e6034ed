#pragma once

#include "EngineError.h"
#include "GuardedApplication.h"

#include <concepts>
#include <functional>
#include <utility>

// An event handler connected to a signal, entered through a guard: an engine
// error it raises is reported there, through the application's top-level
// handler, instead of unwinding through Qt's signal dispatch (which Qt leaves
// undefined). Takes the signal's arguments the handler asks for, as a plain
// lambda would:
//     connect(box, &QLineEdit::returnPressed, this, guarded([this] { lookUp(); }));
template <typename Handler>
class GuardedHandler
{
public:
    explicit GuardedHandler(Handler handler)
        : handler(std::move(handler))
    {
    }

    template <typename... Args>
        requires std::invocable<const Handler &, Args...>
    void operator()(Args &&...args) const
    {
        try {
            std::invoke(handler, std::forward<Args>(args)...);
        } catch (const dao::EngineError &error) {
            if (!GuardedApplication::reportFromHandler(error))
                throw;
        }
    }

private:
    Handler handler;
};

template <typename Handler>
GuardedHandler<Handler> guarded(Handler handler)
{
    return GuardedHandler<Handler>(std::move(handler));
}
