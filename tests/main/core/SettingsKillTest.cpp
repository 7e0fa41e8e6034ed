#include "Profile.h"
#include "Settings.h"

#include "ProfileFolder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

SaveInputs inputsWith(const QSet<QString> &checked, double left, const QString &fontSize)
{
    SaveInputs inputs;
    inputs.isChecked = [checked](const QString &menuItem) { return checked.contains(menuItem); };
    inputs.fontNameText = u"標楷體"_s;
    inputs.fontSizeText = fontSize;
    inputs.left = left;
    inputs.top = 300;
    inputs.width = 9000;
    inputs.height = 7000;
    return inputs;
}

// Two saves that differ in every section the save writes but Start.
const SaveInputs saveA = inputsWith({u"mnu_儲存視窗設定"_s, u"mnu_金文"_s, u"mnu_金文編選項"_s}, 100, u"18"_s);
const SaveInputs saveB = inputsWith({u"mnu_儲存視窗設定"_s, u"mnu_複製到剪貼簿"_s, u"mnu_楷書"_s,
                                     u"mnu_小篆選項"_s},
                                    -200, u"24"_s);

void save(const std::filesystem::path &file, const SaveInputs &inputs, int structureWindowLeft)
{
    SettingsStore store;
    MainWindowSettings mainWindow;
    LoadSettings(file, store, mainWindow);
    store.windowSettingRecords[1].left = padded250(QString::number(structureWindowLeft));
    SaveSettings(file, store, mainWindow, inputs);
}

QStringList temporaryFiles(const ProfileFolder &folder)
{
    return QDir(folder.path()).entryList({u"glyphkeep.ini.*"_s}, QDir::Files | QDir::Hidden);
}

// A process that saves A and B in turn until it is killed at a random moment.
// The file must then hold what one of the saves makes, never some sections of
// one and some of the other; a temporary file the killed save left goes at
// the next write.
TEST(SettingsSaveKilled, LeavesOneWholeSaveAndNoTemporaryFileAfterTheNextWrite)
{
    ProfileFolder folder;
    folder.write("; note\r\n[Convert]\r\npath=C:\\x\r\n");
    save(folder.file(), saveA, 1000);
    const QByteArray fileA = folder.read();
    save(folder.file(), saveB, 2000);
    const QByteArray fileB = folder.read();
    save(folder.file(), saveA, 1000);
    ASSERT_EQ(folder.read(), fileA);

    constexpr int trials = 100;
    int mixed = 0;
    int leftTemporaries = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                save(folder.file(), saveB, 2000);
                save(folder.file(), saveA, 1000);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(500, 20000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const QByteArray contents = folder.read();
        if (contents != fileA && contents != fileB)
            ++mixed;
        leftTemporaries += int(temporaryFiles(folder).size());
        ASSERT_TRUE(profile::WritePrivateProfileString(u"Convert"_s, u"path"_s, u"C:\\x"_s, folder.file()));
        ASSERT_EQ(temporaryFiles(folder), QStringList()) << "trial " << trial;
    }
    EXPECT_EQ(mixed, 0) << "of " << trials << " killed saves";
    RecordProperty("TemporaryFilesLeftByKilledSaves", leftTemporaries);
}

} // namespace
