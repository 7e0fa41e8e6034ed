#include "BatchOffice.h"

#include "EndingOffices.h"

#include "office/libreoffice/HeadlessOffice.h"
#include "office/libreoffice/LoApplication.h"
#include "office/libreoffice/OfficeProcess.h"
#include "office/libreoffice/OfficeSettings.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"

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

    // The memory of the office, as the pages of it that are resident.
    std::uint64_t officeMemory() const
    {
        return m_office ? office::libreoffice::officeProcess::residentBytes(m_office->pid()) : 0;
    }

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
    office::libreoffice::officeSettings::change(context, "/org.openoffice.Office.Common/Misc", "UseLocking", uno::Any(false));
}

// The office of a batch's hosts while it runs, and those that are ending.
struct BatchOffices {
    std::weak_ptr<HeadlessOffice> running;
    EndingOffices ending;
};

// A new office whose last host hands it to the offices that are ending.
std::shared_ptr<HeadlessOffice> startOffice(const std::shared_ptr<BatchOffices> &offices)
{
    auto office = std::make_unique<HeadlessOffice>(std::vector<std::filesystem::path>{}, HeadlessOffice::Windows::None,
                                                   HeadlessOffice::Locale::Utf8);
    turnLockingOff(office->context());
    // Held weakly: the office's control block lives as long as the weak
    // pointer to it in `offices`. Without them the office ends at once.
    return std::shared_ptr<HeadlessOffice>(office.release(), [weak = std::weak_ptr(offices)](HeadlessOffice *ended) {
        std::unique_ptr<HeadlessOffice> office(ended);
        if (const auto offices = weak.lock())
            offices->ending.end(std::move(office));
    });
}

} // namespace

std::uint64_t batchOfficeMemory(office::Application &host)
{
    const auto *batchHost = dynamic_cast<const BatchOfficeHost *>(&host);
    return batchHost ? batchHost->officeMemory() : 0;
}

OfficeHosts::Starter batchOfficeStarter()
{
    auto offices = std::make_shared<BatchOffices>();
    return [offices](const QString &hostName) -> std::shared_ptr<office::Application> {
        const office::HostDescription *host = office::hostNamed(hostName);
        if (!host || std::ranges::find(BatchHosts, host->kind) == std::end(BatchHosts))
            return nullptr;
        const office::HostKind kind = host->kind;
        std::shared_ptr<HeadlessOffice> office = offices->running.lock();
        try {
            if (!office) {
                office = startOffice(offices);
                offices->running = office;
                // Those ended before have had the start's time to end.
                offices->ending.waitAll();
            }
            return std::make_shared<BatchOfficeHost>(office, kind);
        } catch (const office::OfficeError &) {
            return nullptr;
        } catch (const uno::Exception &) {
            return nullptr;
        }
    };
}
