/*
 * Builds the glyph counter fixture: SetUp writes glyphkeep.mdb into the temporary program folder
 * with the rows that resolve the log entries, and openWindow hands the window services driven by
 * the fixture's flags, recording every program call instead of starting it.
 */
#include "CounterFixture.h"

#include "FixtureDatabases.h"
#include "RuntimeErrors.h"

using namespace Qt::StringLiterals;
using namespace logEntries;

void GlyphCounterTest::SetUp()
{
    // 編號, 字形, 連接符號, 部件序: the index 構字式 is (連接符號, 部件序).
    const QString rows = u"INSERT INTO 檢字表 (編號, 字形, 連接符號, 部件序) VALUES "
                         "(1, '明', 1, '日月'), (2, NULL, 4, '木"_s
                         + kind1 + u"目'), (3, NULL, 1, 'a\"b'), (4, NULL, 5, '金木'), (5, NULL, 1, '丨𠆢'),"
                           " (6, NULL, 1, '七刀');"_s;
    // Six rows: row 2 holds kind1 inside its parts, row 4 is of kind 5 with plain characters, and
    // row 5 holds characters outside code page 950.
    fixtures::buildDatabase(program.path().toStdU16String(), u"glyphkeep.mdb"_s, rows);
}

void GlyphCounterTest::openWindow()
{
    // The program-path service throws invalidProcedureCall when appPathRegistered is false,
    // otherwise returns the folder with a trailing slash; the start service records the call and
    // reports programStarts.
    window = std::make_unique<frmGlyphCounter>(frmGlyphCounter::Services{
        [this] {
            if (!appPathRegistered)
                throw runtimeError::invalidProcedureCall();
            return program.path() + u'/';
        },
        [this] { return std::optional(std::filesystem::path(windows.path().toStdU16String())); },
        [this](const ProgramCall &call) {
            started.push_back(call);
            return programStarts;
        }});
    window->show();
}

void GlyphCounterTest::write(const std::filesystem::path &file, const QByteArray &bytes)
{
    QFile out(QString::fromStdU16String(file.u16string()));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QByteArray GlyphCounterTest::read(const std::filesystem::path &file)
{
    QFile in(QString::fromStdU16String(file.u16string()));
    // A missing file reads as "(missing)", so it never equals an expected content, not even an
    // empty one.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}
