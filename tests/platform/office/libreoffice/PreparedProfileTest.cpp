// The prepared profile that offices start from names the office's version as
// the last one run in it: a headless office never records it itself, and
// runs its graphics tests again at every start of a profile without it. A
// prepared profile kept without it is replaced by the next office's.
#include "HeadlessOffice.h"
#include "OfficeFolders.h"
#include "OfficeSettings.h"
#include "Uno.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using office::libreoffice::HeadlessOffice;
using office::libreoffice::OfficeFolders;

namespace {

std::string contents(const std::filesystem::path &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file without its lines that hold `word`.
void dropLinesWith(const std::filesystem::path &file, const std::string &word)
{
    std::istringstream lines(contents(file));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find(word) == std::string::npos)
            kept += line + "\n";
    std::ofstream(file, std::ios::trunc) << kept;
}

TEST(PreparedProfile, NamesTheOfficesVersionAsTheLastRun)
{
    QTemporaryDir cache;
    setenv("XDG_CACHE_HOME", cache.path().toUtf8().constData(), 1);
    const std::filesystem::path settings = OfficeFolders::base() / "profile" / "user" / "registrymodifications.xcu";

    QString version;
    {
        const HeadlessOffice office; // from a fresh profile, kept as the prepared one
        rtl::OUString own;
        office::libreoffice::officeSettings::read(office.context(), "/org.openoffice.Setup/Product", "ooSetupVersion") >>= own;
        version = office::libreoffice::toQString(own);
    }
    ASSERT_FALSE(version.isEmpty());
    const std::string lastRun = "<prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>" + version.toStdString() + "</value>";
    EXPECT_NE(contents(settings).find(lastRun), std::string::npos) << contents(settings);

    // as an earlier office kept it
    dropLinesWith(settings, "ooSetupLastVersion");
    { const HeadlessOffice office; }
    EXPECT_NE(contents(settings).find(lastRun), std::string::npos) << "replaced by the next office's";
}

} // namespace
