#include "BatchOffice.h"

#include "office/libreoffice/HeadlessOffice.h"
#include "office/libreoffice/LoApplication.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>

#include <algorithm>
#include <memory>

namespace {

using namespace css;

using office::libreoffice::HeadlessOffice;
using office::libreoffice::LoApplication;

// The hosts whose documents a batch opens.
constexpr office::HostKind BatchHosts[] = {office::HostKind::Word, office::HostKind::PowerPoint};

// A host of the batch's office. Quitting it closes its documents unsaved and
// lets the office go; the office itself ends with its last host.
class BatchOfficeHost : public office::Application
{
public:
    BatchOfficeHost(std::shared_ptr<HeadlessOffice> office, office::HostKind kind)
        : m_office(std::move(office))
        , m_host(std::make_unique<LoApplication>(m_office->context(), kind))
    {
    }

    QString Name() const override { return host().Name(); }
    office::CommandBars &CommandBars() override { return host().CommandBars(); }
    office::Clipboard &Clipboard() override { return host().Clipboard(); }
    std::vector<std::shared_ptr<office::Document>> Documents() override { return host().Documents(); }
    std::shared_ptr<office::Document> ActiveDocument() override { return host().ActiveDocument(); }
    std::shared_ptr<office::Document> Open(const QString &fullName) override { return host().Open(fullName); }
    bool ScreenUpdating() const override { return host().ScreenUpdating(); }
    void SetScreenUpdating(bool on) override { host().SetScreenUpdating(on); }
    QString StatusBar() const override { return host().StatusBar(); }
    void SetStatusBar(const QString &text) override { host().SetStatusBar(text); }
    void SetWaitCursor(bool wait) override { host().SetWaitCursor(wait); }
    void MessageBox(const QString &text, const QString &title) override { host().MessageBox(text, title); }
    bool Visible() const override { return host().Visible(); }
    void SetVisible(bool visible) override { host().SetVisible(visible); }

    void Quit() override
    {
        if (!m_host)
            return;
        for (const auto &document : m_host->Documents())
            document->Close();
        m_host.reset();
        m_office.reset();
    }

private:
    LoApplication &host() const
    {
        if (!m_host)
            throw office::OfficeError(QStringLiteral("the office has quit"));
        return *m_host;
    }

    std::shared_ptr<HeadlessOffice> m_office;
    std::unique_ptr<LoApplication> m_host;
};

// The batch's office is its own: the copies it converts need no lock files
// (the office would leave them behind in the output folder).
void turnLockingOff(const uno::Reference<uno::XComponentContext> &context)
{
    uno::Sequence<uno::Any> arguments(1);
    arguments[0] <<= beans::NamedValue("nodepath", uno::Any(rtl::OUString("/org.openoffice.Office.Common/Misc")));
    uno::Reference<uno::XInterface> misc = configuration::theDefaultProvider::get(context)->createInstanceWithArguments(
        "com.sun.star.configuration.ConfigurationUpdateAccess", arguments);
    uno::Reference<beans::XPropertySet>(misc, uno::UNO_QUERY_THROW)->setPropertyValue("UseLocking", uno::Any(false));
    uno::Reference<util::XChangesBatch>(misc, uno::UNO_QUERY_THROW)->commitChanges();
}

} // namespace

OfficeHosts::Starter batchOfficeStarter()
{
    auto running = std::make_shared<std::weak_ptr<HeadlessOffice>>();
    return [running](const QString &hostName) -> std::shared_ptr<office::Application> {
        const office::HostDescription *host = office::hostNamed(hostName);
        if (!host || std::ranges::find(BatchHosts, host->kind) == std::end(BatchHosts))
            return nullptr;
        const office::HostKind kind = host->kind;
        std::shared_ptr<HeadlessOffice> office = running->lock();
        try {
            if (!office) {
                office = std::make_shared<HeadlessOffice>(std::vector<std::filesystem::path>{},
                                                          HeadlessOffice::Windows::None, HeadlessOffice::Locale::Utf8);
                turnLockingOff(office->context());
                *running = office;
            }
            return std::make_shared<BatchOfficeHost>(office, kind);
        } catch (const office::OfficeError &) {
            return nullptr;
        } catch (const uno::Exception &) {
            return nullptr;
        }
    };
}
