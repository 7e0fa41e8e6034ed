/*
 * Hands frames to bridged programs under one-time random names: offer stores a frame, and
 * getInstance returns and removes it, besides the two fixed instances. The mutex exists because
 * offers come from the main thread while lookups come from bridge threads.
 */
#include "FrameOffers.h"

#include <com/sun/star/container/NoSuchElementException.hpp>
#include <rtl/ustrbuf.hxx>
#include <rtl/uuid.h>

namespace addinextension {

using namespace css;

namespace {

// A name nobody guesses: 16 random bytes in hex.
rtl::OUString randomName()
{
    sal_uInt8 bytes[16];
    rtl_createUuid(bytes, nullptr, false);
    rtl::OUStringBuffer name("frame_");
    for (const sal_uInt8 byte : bytes) {
        // Pads each byte to two hex digits, so every name has 32 digits after its prefix.
        if (byte < 0x10)
            name.append('0');
        name.append(sal_Int32(byte), 16);
    }
    return name.makeStringAndClear();
}

} // namespace

FrameOffers::FrameOffers(uno::Reference<uno::XComponentContext> context)
    : context_(std::move(context)), statusLines_(new HeldStatusLines)
{
}

rtl::OUString FrameOffers::offer(const uno::Reference<frame::XFrame>& frame)
{
    const rtl::OUString name = randomName();
    std::lock_guard lock(mutex_);
    frames_[name] = frame;
    return name;
}

uno::Reference<uno::XInterface> FrameOffers::getInstance(const rtl::OUString& name)
{
    if (name == "StarOffice.ComponentContext")
        return context_;
    if (name == "StatusLines")
        return static_cast<cppu::OWeakObject*>(statusLines_.get());
    std::lock_guard lock(mutex_);
    const auto offered = frames_.find(name);
    if (offered == frames_.end())
        throw container::NoSuchElementException(name);
    const uno::Reference<uno::XInterface> frame(offered->second, uno::UNO_QUERY);
    // Erasing on the first lookup makes each name good once; a repeat throws
    // NoSuchElementException.
    frames_.erase(offered);
    return frame;
}

} // namespace addinextension
