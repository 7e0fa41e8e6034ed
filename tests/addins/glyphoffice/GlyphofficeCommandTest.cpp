#include "AppPaths.h"
#include "ConversionFixture.h"
#include "RegistryFolder.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <gtest/gtest.h>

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

    int run(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        environment.insert(u"GLYPHKEEP_WINDOWS_DIR"_s, QString::fromStdU16String(folders.windowsDir().u16string()));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(GLYPHOFFICE_EXECUTABLE), arguments);
        if (!process.waitForFinished(30000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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

    RegistryFolder registryFolder;
    ConversionFolders folders;
    QTemporaryDir pages;
};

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

TEST_F(GlyphofficeCommand, FailuresEndWithAStatus)
{
    EXPECT_EQ(run({u"page"_s, u"to-image"_s, file(u"missing.htm"_s)}), 1);
    EXPECT_EQ(run({u"page"_s, u"to-nothing"_s, file(u"missing.htm"_s)}), 2);
    EXPECT_EQ(run({u"page"_s}), 2);
}

} // namespace
