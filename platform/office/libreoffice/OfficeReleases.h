#pragma once

#include <com/sun/star/uno/XComponentContext.hpp>

#include <chrono>

namespace office::libreoffice {

// For a client over a bridge: waits until the office has carried out every
// release of its objects that this process sent it so far, or until
// `patience` has passed. The office carries out the releases a client sends
// in their order on a thread of their own, without its lock, while it runs
// the client's calls on others: a text object of a shape or cell (a range,
// a cursor) dying there while a call walks that text's objects (a save does)
// crashes the office. Call this before such a call; the client then sends
// no release until the call returns. False when the patience ran out.
bool awaitReleases(const css::uno::Reference<css::uno::XComponentContext>& context,
                   std::chrono::milliseconds patience = std::chrono::seconds(10));

} // namespace office::libreoffice
