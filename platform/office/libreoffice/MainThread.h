#pragma once

#include <com/sun/star/uno/XComponentContext.hpp>

#include <functional>

namespace office::libreoffice {

// Runs work on the office's main thread and waits for it, for a client over
// a bridge: the office runs bridged calls on worker threads, and some of its
// views (Impress) must not be torn down there. The office calls back on its
// main thread, and the calls the work makes go back on that thread.
// Inside the office (on its main thread) call the work directly instead.
void runOnMainThread(const css::uno::Reference<css::uno::XComponentContext>& context, const std::function<void()>& work);

// Inside the office: whether this is its main thread (the process's first).
bool onOfficeMainThread();

} // namespace office::libreoffice
