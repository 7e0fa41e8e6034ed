/*
 * Implements the shared office fixture. The first office() call starts one HeadlessOffice and
 * keeps it in a file-level pointer, which a global gtest environment resets after the last test.
 * Before that start, the process environment points fontconfig at a generated file, so the office
 * sees the project's font aliases. Each fixture lazily makes one LoApplication per host, and
 * TearDown closes every non-Impress document still open.
 */
#include "OfficeFixture.h"

#include "OfficeProcess.h"
#include "Uno.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QFile>

using namespace css;
using namespace Qt::StringLiterals;
using office::HostKind;
using office::libreoffice::HeadlessOffice;
using office::libreoffice::LoApplication;

namespace {

// Shared by all fixture instances, so later tests reuse the office the first one started.
std::unique_ptr<HeadlessOffice> running;

class OfficeEnvironment : public testing::Environment {
public:
    void TearDown() override { running.reset(); }
};

// Registered during static initialisation; gtest takes ownership of the environment.
const auto* const environment = testing::AddGlobalTestEnvironment(new OfficeEnvironment);

// The office resolves the regular-script family names 標楷體 and 細明體 as an
// installed glyphkeep has it do: the system's fontconfig with the project's
// aliases, whatever the user running the tests has installed.
void giveTheOfficeTheFontAliases()
{
    // Static, so the folder and its file outlive this call and stay on disk for the whole run.
    static QTemporaryDir folder;
    const QString file = folder.filePath(u"fonts.conf"_s);
    QFile conf(file);
    // On either failure the office starts with fontconfig's default configuration.
    if (!folder.isValid() || !conf.open(QIODevice::WriteOnly))
        return;
    // The system configuration is optional (ignore_missing), the project's alias file is not.
    // GLYPHKEEP_FONTCONFIG_DIR is joined to the literal at compile time.
    conf.write("<?xml version=\"1.0\"?>\n<fontconfig>\n"
               "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
               "<include>" GLYPHKEEP_FONTCONFIG_DIR "/60-glyphkeep.conf</include>\n</fontconfig>\n");
    conf.close();
    // Set before the office is started, so the office process inherits it.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
}

} // namespace

HeadlessOffice& OfficeFixture::office()
{
    if (!running) {
        giveTheOfficeTheFontAliases();
        running = std::make_unique<HeadlessOffice>();
    }
    return *running;
}

void OfficeFixture::restartOffice()
{
    office().restart();
}

std::vector<pid_t> OfficeFixture::batchOffices()
{
    std::vector<pid_t> found = office::libreoffice::officeProcess::started();
    // Leaves out the fixture's own office; running is null if no test has started it yet.
    std::erase_if(found, [](pid_t pid) { return running && pid == running->pid(); });
    return found;
}

void OfficeFixture::TearDown()
{
    // Every document a test opened is closed unsaved; presentations stay open
    // till the office ends (a 7.4 headless Impress may crash closing a view
    // whose shapes were selected).
    auto components = office().desktop()->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        uno::Reference<frame::XModel> document(components->nextElement(), uno::UNO_QUERY);
        // Components that are not models are skipped, and Impress documents stay open.
        if (document.is() && office::libreoffice::LoApplication::hostOf(document) != HostKind::PowerPoint)
            application(office::libreoffice::LoApplication::hostOf(document)).documentOf(document)->Close();
    }
}

uno::Reference<frame::XModel> OfficeFixture::newDocument(HostKind host)
{
    // Word opens Writer and Excel opens Calc; any other host opens Impress.
    const char* factory = host == HostKind::Word ? "private:factory/swriter"
                          : host == HostKind::Excel ? "private:factory/scalc"
                                                    : "private:factory/simpress";
    uno::Reference<frame::XComponentLoader> loader(office().desktop(), uno::UNO_QUERY_THROW);
    uno::Sequence<beans::PropertyValue> arguments(1);
    arguments[0].Name = "Hidden";
    // Impress documents get a visible frame, the others are hidden.
    arguments[0].Value <<= host != HostKind::PowerPoint; // as LoApplication opens files
    return uno::Reference<frame::XModel>(
        loader->loadComponentFromURL(rtl::OUString::createFromAscii(factory), "_blank", 0, arguments), uno::UNO_QUERY_THROW);
}

LoApplication& OfficeFixture::application(HostKind host)
{
    // operator[] creates an empty entry on the first lookup, which is filled once below.
    auto& made = applications_[host];
    if (!made) {
        made = std::make_unique<LoApplication>(office().context(), host, LoApplication::Connection::Bridged, ControlScheme);
        made->SetVisible(false);
    }
    return *made;
}

QStringList OfficeFixture::commentsOf(const uno::Reference<frame::XModel>& writer)
{
    QStringList comments;
    auto fields = uno::Reference<text::XTextFieldsSupplier>(writer, uno::UNO_QUERY_THROW)->getTextFields()->createEnumeration();
    while (fields->hasMoreElements()) {
        uno::Reference<lang::XServiceInfo> field(fields->nextElement(), uno::UNO_QUERY_THROW);
        // Other text fields are skipped.
        if (!field->supportsService("com.sun.star.text.textfield.Annotation"))
            continue;
        rtl::OUString content;
        // If Content is not a string, the extraction fails and an empty text is appended.
        uno::Reference<beans::XPropertySet>(field, uno::UNO_QUERY_THROW)->getPropertyValue("Content") >>= content;
        comments.append(office::libreoffice::toQString(content));
    }
    return comments;
}
