#include "OfficeReleases.h"

#include <com/sun/star/beans/Pair.hpp>
#include <com/sun/star/container/EnumerableMap.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace office::libreoffice {

using namespace css;

namespace {

// Whether the marker below was let go.
struct Signal {
    std::mutex mutex;
    std::condition_variable changed;
    bool given = false;
};

// An object of this process that the office holds and lets go of, its
// destruction the signal. (Any interface does; this one has a single member.)
class Marker : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    explicit Marker(std::shared_ptr<Signal> signal) : signal_(std::move(signal)) {}
    ~Marker() override
    {
        std::lock_guard lock(signal_->mutex);
        signal_->given = true;
        signal_->changed.notify_all();
    }
    void SAL_CALL disposing(const lang::EventObject&) override {}

private:
    std::shared_ptr<Signal> signal_;
};

} // namespace

// A map made in the office holds the marker; the release of the map, sent
// after every earlier release, is carried out after them, and the map lets
// go of the marker then: the office's release of it reaches this process
// when the earlier ones are done.
bool awaitReleases(const uno::Reference<uno::XComponentContext>& context, std::chrono::milliseconds patience)
{
    const auto signal = std::make_shared<Signal>();
    {
        rtl::Reference<Marker> marker(new Marker(signal));
        uno::Sequence<beans::Pair<uno::Any, uno::Any>> values(1);
        values[0].First <<= sal_Int32(0);
        values[0].Second <<= uno::Reference<lang::XEventListener>(marker.get());
        container::EnumerableMap::createImmutable(context, cppu::UnoType<sal_Int32>::get(),
                                                  cppu::UnoType<lang::XEventListener>::get(), values);
    }
    std::unique_lock lock(signal->mutex);
    return signal->changed.wait_for(lock, patience, [&] { return signal->given; });
}

} // namespace office::libreoffice
