#include "AppPaths.h"
#include "ConversionFixture.h"
#include "RegistryFolder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Qt::StringLiterals;
using namespace sym;

namespace {

// The command-line program on page files, with no display: the main
// program registered in a registry of the test's own.
class GlyphofficeCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(registry::registerMainProgram(QString::fromStdU16String((folders.programFolder() / "glyphkeep").u16string())), 0);
        std::filesystem::create_directories(folders.windowsDir() / "Temp");
    }

    // The command's environment: no display, the test's Windows folder, and
    // a font configuration that draws the fixture's extension glyphs.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        environment.insert(u"GLYPHKEEP_WINDOWS_DIR"_s, QString::fromStdU16String(folders.windowsDir().u16string()));
        environment.insert(u"FONTCONFIG_FILE"_s, fontConfig());
        return environment;
    }

    QString fontConfig() const
    {
        const QString config = pages.filePath(u"fonts.conf"_s);
        if (!QFile::exists(config))
            write(config, programFontConfiguration());
        return config;
    }

    int run(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), arguments);
        if (!process.waitForFinished(30000))
            return -1;
        errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The command with arguments as bytes, which need not be UTF-8.
    int runNative(const std::vector<std::string> &arguments)
    {
        std::vector<std::string> words{GLYPHOFFICE_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> settings;
        for (const QString &setting : environment().toStringList())
            settings.push_back(setting.toStdString());
        std::vector<char *> envp;
        for (std::string &setting : settings)
            envp.push_back(setting.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path pictureFolder() const { return folders.windowsDir() / "Temp" / "GlyphkeepTempDir"; }
    // The files of the picture folder, by name.
    QStringList pictures() const
    {
        return QDir(QString::fromStdU16String(pictureFolder().u16string())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    bool anyPicture() const
    {
        std::error_code missing;
        return std::filesystem::exists(pictureFolder(), missing) && !std::filesystem::is_empty(pictureFolder());
    }

    QString file(const QString &name) const { return pages.filePath(name); }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

    // Writes a page of 3,000 formulas drawn as pictures; its bytes.
    QByteArray writeLargePage(const QString &page)
    {
        QString body;
        for (int i = 0; i < 3000; ++i)
            body += formulas::extension + u' ';
        const QByteArray bytes = (u"<p><font face=\"標楷體\">"_s + body + u"</font></p>"_s).toUtf8();
        write(page, bytes);
        return bytes;
    }

    // Starts the command on the page and waits until it has drawn 20
    // pictures.
    void startDrawing(QProcess &process, const QString &page)
    {
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), {u"page"_s, u"to-image"_s, page});
        ASSERT_TRUE(process.waitForStarted());
        for (QDeadlineTimer drawn(20000); pictures().size() < 20 && !drawn.hasExpired();)
            QThread::msleep(5);
        ASSERT_GE(pictures().size(), 20);
    }

    RegistryFolder registryFolder;
    ConversionFolders folders;
    QTemporaryDir pages;
    QString errors; // what the last run wrote to stderr
};

// A formula drawn as a picture and one that goes to the log.
const QByteArray pictureAndLogEntry =
    (u"<p><font face=\"標楷體\">"_s + formulas::extension + u" "_s + formulas::missing + u"</font></p>"_s).toUtf8();

TEST_F(GlyphofficeCommand, ConvertsAPageFileAndKeepsItsPreviousVersion)
{
    const QByteArray before = (u"<p>木"_s + J1 + u"木 and 月"_s + J1 + u"日</p>\r\n"_s).toUtf8();
    write(file(u"page.htm"_s), before);
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0);
    EXPECT_EQ(read(file(u"page.htm"_s)), (u"<p>林 and 月"_s + J1 + u"日</p>\r\n"_s).toUtf8());
    EXPECT_EQ(read(file(u"page.htm~"_s)), before);
    QStringDecoder big5("windows-950");
    EXPECT_EQ(QString(big5.decode(read(QString::fromStdU16String((folders.windowsDir() / "usrglyf.txt").u16string())))),
              u"\"月"_s + J1 + u"日\"\r\n"_s);
}

// The text of a page that ends its body without a block of its own, as
// many pages do, converts as any other.
TEST_F(GlyphofficeCommand, ConvertsTheTextBeforeTheBodysEnd)
{
    write(file(u"page.htm"_s), (u"<html><body>甲 木"_s + J1 + u"木</body></html>\r\n"_s).toUtf8());
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << errors.toStdString();
    EXPECT_EQ(read(file(u"page.htm"_s)), u"<html><body>甲 林</body></html>\r\n"_s.toUtf8());
}

TEST_F(GlyphofficeCommand, TurnsMarkedPicturesBackIntoText)
{
    write(file(u"page.htm"_s), "<p>a<img src=x.bmp alt=\"\xe2\x97\x8f=&lt;\">b</p>");
    EXPECT_EQ(run({u"page"_s, u"to-formula"_s, file(u"page.htm"_s)}), 0);
    EXPECT_EQ(read(file(u"page.htm"_s)), "<p>a&lt;b</p>");
}

TEST_F(GlyphofficeCommand, AnUnchangedPageIsNotWritten)
{
    write(file(u"page.htm"_s), "<p>plain</p>");
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0);
    EXPECT_FALSE(QFile::exists(file(u"page.htm~"_s)));
}

TEST_F(GlyphofficeCommand, APictureAndALogEntryAreMadeForAPageThatIsWritten)
{
    write(file(u"page.htm"_s), pictureAndLogEntry);
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << qPrintable(errors);
    EXPECT_TRUE(anyPicture());
    EXPECT_TRUE(std::filesystem::exists(folders.logFile()));
    EXPECT_TRUE(read(file(u"page.htm"_s)).contains("<img "));
}

TEST_F(GlyphofficeCommand, APageThatCannotBeWrittenLeavesNothingBehind)
{
    write(file(u"page.htm"_s), pictureAndLogEntry);
    ASSERT_TRUE(QDir(pages.path()).mkdir(u"page.htm~"_s));
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 1);
    EXPECT_EQ(errors, u"cannot keep the previous version of the page %1 as %1~: Is a directory\n"_s.arg(file(u"page.htm"_s)));
    EXPECT_EQ(read(file(u"page.htm"_s)), pictureAndLogEntry);
    EXPECT_FALSE(anyPicture());
    EXPECT_FALSE(std::filesystem::exists(folders.logFile()));
}

// The files a process holds open in a folder, unnamed or not.
QStringList openFilesIn(qint64 pid, const QString &folder)
{
    QStringList open;
    const QDir descriptors(u"/proc/%1/fd"_s.arg(pid));
    for (const QString &descriptor : descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(descriptor));
        if (target.startsWith(folder + u'/'))
            open << target;
    }
    return open;
}

// A command ended by kill while its candidate dialog waits (on Qt's
// offscreen platform, where nobody answers it): the page stays as it was and
// the two temporary files made for its save, which have no names, go with it.
TEST_F(GlyphofficeCommand, ACommandKilledWhileItsDialogWaitsLeavesThePageAsItWas)
{
    const QByteArray before = (u"<p>"_s + formulas::sequence + u"</p>"_s).toUtf8();
    write(file(u"page.htm"_s), before);
    QProcessEnvironment withDialog = environment();
    withDialog.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess process;
    process.setProcessEnvironment(withDialog);
    process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), {u"page"_s, u"to-image"_s, file(u"page.htm"_s)});
    ASSERT_TRUE(process.waitForStarted());
    // They are made before anything is converted; then the dialog is shown.
    const auto temporaries = [&] { return openFilesIn(process.processId(), pages.path()); };
    for (QDeadlineTimer made(20000); temporaries().size() < 2 && !made.hasExpired();)
        QThread::msleep(10);
    ASSERT_EQ(temporaries().size(), 2);
    QThread::msleep(300);
    ASSERT_EQ(process.state(), QProcess::Running) << "waiting for an answer";
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"fonts.conf"_s, u"page.htm"_s}));
    EXPECT_EQ(read(file(u"page.htm"_s)), before);
}

// A run stopped by a signal while it draws: the page stays as it was, and
// neither its pictures nor any file of its save stay behind.
TEST_F(GlyphofficeCommand, ARunStoppedWhileItDrawsTakesItsPicturesAway)
{
    const QByteArray before = writeLargePage(file(u"page.htm"_s));
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(startDrawing(process, file(u"page.htm"_s)));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended before it was stopped";
    EXPECT_EQ(pictures(), QStringList{});
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"fonts.conf"_s, u"page.htm"_s}));
    EXPECT_EQ(read(file(u"page.htm"_s)), before);
}

// The picture files a page's images refer to.
QStringList picturesOf(const QByteArray &page)
{
    static const QRegularExpression picture(u"~cp[0-9]+\\.bmp"_s);
    QStringList names;
    for (const QRegularExpressionMatch &match : picture.globalMatch(QString::fromUtf8(page)))
        names << match.captured();
    return names;
}

// A run killed (SIGKILL, which no clean-up catches) after it drew pictures
// for a page it never saved: the next run takes them away, and keeps the
// pictures that pages refer to, its own and an earlier run's.
TEST_F(GlyphofficeCommand, TheNextRunRemovesThePicturesOfAKilledRun)
{
    write(file(u"kept.htm"_s), pictureAndLogEntry);
    ASSERT_EQ(run({u"page"_s, u"to-image"_s, file(u"kept.htm"_s)}), 0) << qPrintable(errors);
    const QByteArray killedPage = writeLargePage(file(u"killed.htm"_s));
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(startDrawing(process, file(u"killed.htm"_s)));
    ::kill(pid_t(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_GE(pictures().size(), 20) << "the killed run's pictures stay until the next run";
    ASSERT_EQ(read(file(u"killed.htm"_s)), killedPage) << "killed before its page was saved";

    write(file(u"next.htm"_s), pictureAndLogEntry);
    ASSERT_EQ(run({u"page"_s, u"to-image"_s, file(u"next.htm"_s)}), 0) << qPrintable(errors);
    QStringList referred = picturesOf(read(file(u"kept.htm"_s))) + picturesOf(read(file(u"next.htm"_s)));
    referred.sort();
    ASSERT_EQ(referred.size(), 2);
    EXPECT_EQ(pictures(), referred);
}

// Not in the test command (20 to 45 seconds): 100 runs on a page of 3,000
// formulas killed with SIGKILL at moments spread over a whole run. The page
// is as it was or whole, nothing stays beside it, and once a later run has
// ended neither does anything of the killed ones.
TEST_F(GlyphofficeCommand, DISABLED_KilledRunsLeaveNothingBesideThePage)
{
    const QByteArray before = writeLargePage(file(u"page.htm"_s));
    QElapsedTimer whole;
    whole.start();
    ASSERT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << qPrintable(errors);
    const qint64 runTime = whole.elapsed();
    const QStringList expected{u"fonts.conf"_s, u"page.htm"_s, u"page.htm~"_s};
    int untouched = 0;
    for (int trial = 0; trial < 100; ++trial) {
        write(file(u"page.htm"_s), before);
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), {u"page"_s, u"to-image"_s, file(u"page.htm"_s)});
        ASSERT_TRUE(process.waitForStarted());
        QThread::msleep(unsigned(runTime * trial / 100));
        ::kill(pid_t(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished(10000));
        const QByteArray page = read(file(u"page.htm"_s));
        EXPECT_TRUE(page == before || (page.endsWith("</font></p>") && !page.contains((formulas::extension + u' ').toUtf8()))) << trial;
        untouched += page == before;
        EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files | QDir::Hidden), expected) << trial;
    }
    std::printf("%d of 100 killed runs left the page as it was, the others whole (a run: %lld ms)\n", untouched,
                runTime);
    write(file(u"page.htm"_s), before);
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << qPrintable(errors);
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files | QDir::Hidden), expected);
    EXPECT_EQ(pictures().filter(QRegularExpression(u"^\\.~cprun-"_s)), QStringList{}) << "the killed runs' lists of pictures";
}

// A save killed at its last moment, or on a file system that makes no
// unnamed file, leaves a temporary file: the next run takes it away.
TEST_F(GlyphofficeCommand, TheNextRunRemovesWhatAKilledSaveLeft)
{
    write(file(u"page.htm"_s), (u"<p>木"_s + J1 + u"木</p>"_s).toUtf8());
    write(file(u"page.htm.~gkAbc123"_s), "<p>half a pa");
    write(file(u"page.htm~.~gkXyz789"_s), "<p>");
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << qPrintable(errors);
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"fonts.conf"_s, u"page.htm"_s, u"page.htm~"_s}));
}

// Text whose bytes the page cannot tell: its formula is passed over and
// named, and the command goes on to the next one.
TEST_F(GlyphofficeCommand, AFormulaInTextThePageCannotReplaceIsNamed)
{
    write(file(u"page.htm"_s), (u"<p>木"_s + J1 + u"木</t>x</p><p>木"_s + J1 + u"木&#13;&#10;</p>"_s).toUtf8());
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0);
    EXPECT_EQ(errors, u"木%1木 in the page %2 is passed over: the page's bytes of its text are not known\n"_s.arg(
                          J1, file(u"page.htm"_s)));
    EXPECT_EQ(read(file(u"page.htm"_s)), (u"<p>木"_s + J1 + u"木</t>x</p><p>林&#13;&#10;</p>"_s).toUtf8());
}

TEST_F(GlyphofficeCommand, APageInAReadOnlyFolderLeavesNothingBehind)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    ASSERT_TRUE(QDir(pages.path()).mkdir(u"locked"_s));
    const QString page = file(u"locked/page.htm"_s);
    write(page, pictureAndLogEntry);
    ASSERT_TRUE(QFile::setPermissions(file(u"locked"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, page}), 1);
    QFile::setPermissions(file(u"locked"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(errors, u"cannot write the page %1: Permission denied\n"_s.arg(page));
    EXPECT_FALSE(anyPicture());
    EXPECT_FALSE(std::filesystem::exists(folders.logFile()));
}

TEST_F(GlyphofficeCommand, ALinkPlantedAtThePreviousVersionIsReplacedNotFollowed)
{
    const QString victim = file(u"victim.txt"_s);
    write(victim, "someone else's");
    const QByteArray before = (u"<p>木"_s + J1 + u"木</p>"_s).toUtf8();
    write(file(u"page.htm"_s), before);
    ASSERT_TRUE(QFile::link(victim, file(u"page.htm~"_s)));
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << qPrintable(errors);
    EXPECT_EQ(read(victim), "someone else's");
    EXPECT_FALSE(QFileInfo(file(u"page.htm~"_s)).isSymLink());
    EXPECT_EQ(read(file(u"page.htm~"_s)), before);
    EXPECT_EQ(read(file(u"page.htm"_s)), u"<p>林</p>"_s.toUtf8());
}

TEST_F(GlyphofficeCommand, APageWhoseNameIsNotUtf8IsConverted)
{
    const std::string name = pages.path().toStdString() + "/p\xe9.htm"; // Latin-1
    std::ofstream(name, std::ios::binary) << (u"<p>木"_s + J1 + u"木</p>"_s).toStdString();
    EXPECT_EQ(runNative({"page", "to-image", name}), 0);
    std::ifstream in(name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), u"<p>林</p>"_s.toStdString());
}

TEST_F(GlyphofficeCommand, ABig5PageThatDeclaresNoCharsetIsConverted)
{
    QStringEncoder big5("windows-950");
    write(file(u"page.htm"_s), "<p>" + QByteArray(big5.encode(u"甲木"_s + J1 + u"木乙"_s)) + "</p>");
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"page.htm"_s)}), 0) << qPrintable(errors);
    EXPECT_EQ(read(file(u"page.htm"_s)), "<meta charset=big5><p>" + QByteArray(big5.encode(u"甲林乙"_s)) + "</p>");
    EXPECT_EQ(errors, u"the page %1 declares no charset and is not UTF-8: it is read as Big5, and a changed page "
                      "is saved with a declaration saying so\n"_s.arg(file(u"page.htm"_s)));
}

TEST_F(GlyphofficeCommand, FailuresEndWithAStatus)
{
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"missing.htm"_s)}), 1);
    EXPECT_EQ(errors, u"cannot read the page %1: No such file or directory\n"_s.arg(file(u"missing.htm"_s)));
    EXPECT_EQ(run({u"page"_s, u"to-nothing"_s, file(u"missing.htm"_s)}), 2);
    EXPECT_EQ(run({u"page"_s}), 2);
}

// The add-in's help item: with no program of the desktop to open the help
// document (an opener that finds none fails), the program shows it in a
// window of its own and stays until the window is closed; with no display
// either, it says it could not.
TEST_F(GlyphofficeCommand, HelpWithoutADesktopViewerStaysInAWindowOfItsOwn)
{
    write(file(u"glyphkeep.html"_s), "<html><body>help</body></html>");
    write(file(u"xdg-open"_s), "#!/bin/sh\necho \"no method available for opening $1\" >&2\nexit 3\n");
    QFile::setPermissions(file(u"xdg-open"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment withoutViewer = environment();
    withoutViewer.insert(u"PATH"_s, pages.path()); // only the failing opener there
    QProcess process;
    withoutViewer.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process.setProcessEnvironment(withoutViewer);
    process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), {u"help"_s, file(u"glyphkeep.html"_s)});
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_FALSE(process.waitForFinished(1500)) << "the window keeps it: "
                                                << QString::fromUtf8(process.readAllStandardError()).toStdString();
    process.terminate();
    process.waitForFinished();

    withoutViewer.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(withoutViewer);
    process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), {u"help"_s, file(u"glyphkeep.html"_s)});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
}

} // namespace
