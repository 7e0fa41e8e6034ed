/*
 * Hands work to the office's AsyncCallback service and blocks the calling thread until the office
 * has run it, carrying any exception back to the caller; onOfficeMainThread compares the thread id
 * with the process id.
 */
#include "MainThread.h"

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace office::libreoffice {

using namespace css;

namespace {

class Work : public cppu::WeakImplHelper1<awt::XCallback> {
public:
    explicit Work(std::function<void()> work) : work_(std::move(work)) {}

    void SAL_CALL notify(const uno::Any&) override
    {
        try {
            work_();
        } catch (...) {
            // The exception is kept, not thrown, so it never leaves notify into the office's
            // dispatch; wait rethrows it on the caller's thread.
            failure_ = std::current_exception();
        }
        // done_ is set under the mutex only after work_ has ended, so wait sees failure_ as it was
        // written.
        std::lock_guard lock(mutex_);
        done_ = true;
        finished_.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_; });
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::function<void()> work_;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
};

} // namespace

void runOnMainThread(const uno::Reference<uno::XComponentContext>& context, const std::function<void()>& work)
{
    // rtl::Reference keeps the callback alive until wait returns, whatever the office does with
    // its own reference.
    rtl::Reference<Work> callback(new Work(work));
    awt::AsyncCallback::create(context)->addCallback(uno::Reference<awt::XCallback>(callback.get()), {});
    // Waits with no timeout: if the main thread never runs the callback, this call never returns.
    callback->wait();
}

bool onOfficeMainThread()
{
    // Linux only: the main thread's thread id equals the process id.
    return ::syscall(SYS_gettid) == ::getpid();
}

} // namespace office::libreoffice
