#include "AddinComponent.h"

#include "AddinSession.h"
#include "MainThread.h"
#include "Uno.h"

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/task/XJobExecutor.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase6.hxx>
#include <cppuhelper/supportsservice.hxx>

#include <memory>

namespace addinextension {

using namespace css;
using office::libreoffice::toOUString;
using office::libreoffice::toQString;

namespace {

// The one session of this library in the office process, and its end with
// the office. The terminate listener only releases: disposing anything there
// can hang an office whose termination came over a bridge.
class SessionEnd : public cppu::WeakImplHelper1<frame::XTerminateListener> {
public:
    explicit SessionEnd(std::shared_ptr<AddinSession> session) : session_(std::move(session)) {}

    void SAL_CALL queryTermination(const lang::EventObject&) override {}
    void SAL_CALL notifyTermination(const lang::EventObject&) override { session_->shutDown(); }
    void SAL_CALL disposing(const lang::EventObject&) override {}

private:
    std::shared_ptr<AddinSession> session_;
};

std::shared_ptr<AddinSession> sessionFor(const uno::Reference<uno::XComponentContext>& context, const AddinDefinition& definition)
{
    static std::weak_ptr<AddinSession> running;
    if (auto session = running.lock())
        return session;
    auto session = std::make_shared<AddinSession>(context, definition);
    frame::Desktop::create(context)->addTerminateListener(new SessionEnd(session));
    running = session;
    return session;
}

// Ends the office once the request that started it (the command line's
// "service:" URL) is done: while it runs, the office refuses to end.
class EndWhenIdle : public cppu::WeakImplHelper1<awt::XCallback> {
public:
    static constexpr int Attempts = 100;

    static void post(const uno::Reference<uno::XComponentContext>& context, int attempts)
    {
        awt::AsyncCallback::create(context)->addCallback(new EndWhenIdle(context, attempts), {});
    }

    void SAL_CALL notify(const uno::Any&) override
    {
        if (!frame::Desktop::create(context_)->terminate() && attempts_ > 1)
            post(context_, attempts_ - 1);
    }

private:
    EndWhenIdle(uno::Reference<uno::XComponentContext> context, int attempts)
        : context_(std::move(context)), attempts_(attempts)
    {
    }

    uno::Reference<uno::XComponentContext> context_;
    int attempts_;
};

// Tells the session that the office asked about the add-in's commands in a
// frame, on the office's main thread, where the session is used.
class CommandsQueried : public cppu::WeakImplHelper1<awt::XCallback> {
public:
    static void tell(const std::shared_ptr<AddinSession>& session, const uno::Reference<frame::XFrame>& frame)
    {
        try {
            if (office::libreoffice::onOfficeMainThread())
                return session->commandsQueried(frame);
            // A query over a bridge does not wait for it.
            awt::AsyncCallback::create(session->context())->addCallback(new CommandsQueried(session, frame), {});
        } catch (...) {
        }
    }

    void SAL_CALL notify(const uno::Any&) override { tell(session_, frame_); }

private:
    CommandsQueried(std::shared_ptr<AddinSession> session, uno::Reference<frame::XFrame> frame)
        : session_(std::move(session)), frame_(std::move(frame))
    {
    }

    std::shared_ptr<AddinSession> session_;
    uno::Reference<frame::XFrame> frame_;
};

// Tells the listener that its command is done, once the last holder drops it.
std::shared_ptr<void> holdFor(const uno::Reference<frame::XDispatchResultListener>& listener, const uno::Reference<uno::XInterface>& source)
{
    if (!listener.is())
        return {};
    return std::shared_ptr<void>(nullptr, [listener, source](void*) {
        try {
            listener->dispatchFinished(frame::DispatchResultEvent(source, frame::DispatchResultState::SUCCESS, {}));
        } catch (...) {
        }
    });
}

uno::Reference<frame::XModel> modelOf(const uno::Reference<frame::XFrame>& frame)
{
    if (!frame.is() || !frame->getController().is())
        return {};
    return frame->getController()->getModel();
}

// The protocol handler of the add-in's commands, the job that connects it
// when a document opens, and the job executor that unloads it from every
// module ("service:<implementation name>?Unload", which an office started
// for that runs from its command line).
class AddinComponent : public cppu::WeakImplHelper6<frame::XDispatchProvider, frame::XNotifyingDispatch, lang::XInitialization,
                                                    lang::XServiceInfo, task::XJob, task::XJobExecutor> {
public:
    AddinComponent(const uno::Reference<uno::XComponentContext>& context, const AddinDefinition& definition)
        : session_(sessionFor(context, definition))
    {
    }

    // XInitialization: a protocol handler is made for one frame.
    void SAL_CALL initialize(const uno::Sequence<uno::Any>& arguments) override
    {
        if (arguments.getLength() > 0)
            arguments[0] >>= frame_;
    }

    // XDispatchProvider. The URL transformer does not fill the parts of an
    // unknown scheme reliably: the complete URL decides. The office asks when
    // it builds the menus and toolbars that hold the add-in's commands, and
    // before it dispatches one: the add-in gets ready for the click then.
    uno::Reference<frame::XDispatch> SAL_CALL queryDispatch(const util::URL& url, const rtl::OUString&, sal_Int32) override
    {
        if (!toQString(url.Complete).startsWith(QString::fromLatin1(session_->definition().scheme) + u':'))
            return {};
        CommandsQueried::tell(session_, frame_);
        return this;
    }

    uno::Sequence<uno::Reference<frame::XDispatch>> SAL_CALL queryDispatches(const uno::Sequence<frame::DispatchDescriptor>& requests) override
    {
        uno::Sequence<uno::Reference<frame::XDispatch>> dispatches(requests.getLength());
        for (sal_Int32 i = 0; i < requests.getLength(); ++i)
            dispatches[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
        return dispatches;
    }

    // XDispatch. A failing command ends there; the office goes on.
    void SAL_CALL dispatch(const util::URL& url, const uno::Sequence<beans::PropertyValue>&) override
    {
        run(url, {});
    }

    // XNotifyingDispatch: the listener hears when the command is done, which
    // for a conversion item is when its run ends. A caller on the office's
    // main thread hears it as the dispatch returns: a run needs that thread,
    // so it must not wait for one.
    void SAL_CALL dispatchWithNotification(const util::URL& url, const uno::Sequence<beans::PropertyValue>&,
                                           const uno::Reference<frame::XDispatchResultListener>& listener) override
    {
        const std::shared_ptr<void> hold = holdFor(listener, static_cast<cppu::OWeakObject*>(this));
        run(url, office::libreoffice::onOfficeMainThread() ? nullptr : hold);
    }

    void SAL_CALL addStatusListener(const uno::Reference<frame::XStatusListener>&, const util::URL&) override {}
    void SAL_CALL removeStatusListener(const uno::Reference<frame::XStatusListener>&, const util::URL&) override {}

    // XJob: a document was created or loaded.
    uno::Any SAL_CALL execute(const uno::Sequence<beans::NamedValue>& arguments) override
    {
        for (const auto& argument : arguments) {
            if (argument.Name != "Environment")
                continue;
            uno::Sequence<beans::NamedValue> environment;
            argument.Value >>= environment;
            for (const auto& entry : environment) {
                uno::Reference<frame::XModel> model;
                uno::Reference<frame::XFrame> frame;
                if (entry.Name == "Model")
                    entry.Value >>= model;
                else if (entry.Name == "Frame" && (entry.Value >>= frame))
                    model = modelOf(frame);
                if (model.is()) {
                    try {
                        session_->connect(model);
                    } catch (...) {
                    }
                    return {};
                }
            }
        }
        return {};
    }

    // XJobExecutor. An office that shows nothing (one started for the
    // unload) ends after it.
    void SAL_CALL trigger(const rtl::OUString& event) override
    {
        if (event != "Unload")
            return;
        try {
            session_->unloadEverywhere();
            if (!frame::Desktop::create(session_->context())->getFrames()->hasElements())
                EndWhenIdle::post(session_->context(), EndWhenIdle::Attempts);
        } catch (...) {
        }
    }

    rtl::OUString SAL_CALL getImplementationName() override
    {
        return rtl::OUString::createFromAscii(session_->definition().implementationName);
    }
    sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override { return cppu::supportsService(this, name); }
    uno::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(session_->definition()); }

    static uno::Sequence<rtl::OUString> serviceNames(const AddinDefinition& definition)
    {
        uno::Sequence<rtl::OUString> names(3);
        names[0] = rtl::OUString::createFromAscii(definition.implementationName);
        names[1] = "com.sun.star.frame.ProtocolHandler";
        names[2] = "com.sun.star.task.Job";
        return names;
    }

private:
    // A command dispatched over a bridge arrives on a worker thread: it runs
    // on the office's main thread like a click, so that two commands never
    // share the session at once.
    void run(const util::URL& url, std::shared_ptr<void> hold)
    {
        const auto dispatch = [&] {
            try {
                session_->dispatch(frame_, toQString(url.Complete), std::move(hold));
            } catch (...) {
            }
        };
        if (office::libreoffice::onOfficeMainThread())
            return dispatch();
        try {
            office::libreoffice::runOnMainThread(session_->context(), dispatch);
        } catch (...) {
        }
    }

    std::shared_ptr<AddinSession> session_;
    uno::Reference<frame::XFrame> frame_;
};

const AddinDefinition* currentDefinition = nullptr;

uno::Reference<uno::XInterface> SAL_CALL create(const uno::Reference<uno::XComponentContext>& context)
{
    return static_cast<cppu::OWeakObject*>(new AddinComponent(context, *currentDefinition));
}

} // namespace

void* componentFactory(const char* implementationName, void* serviceManager, const AddinDefinition& definition)
{
    if (!serviceManager || rtl_str_compare(implementationName, definition.implementationName) != 0)
        return nullptr;
    currentDefinition = &definition;
    uno::Reference<lang::XSingleComponentFactory> factory =
        cppu::createSingleComponentFactory(create, rtl::OUString::createFromAscii(definition.implementationName),
                                           AddinComponent::serviceNames(definition));
    factory->acquire();
    return factory.get();
}

} // namespace addinextension
