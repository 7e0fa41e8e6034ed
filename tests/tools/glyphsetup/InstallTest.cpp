/*
 * Drives the installer window against the fixture's registry and checks what each row leaves
 * behind: the EUDC values, the fontconfig user file and each input method's table value.
 * Parameterised suites cover which faces exist before the install, checked versus unchecked rows,
 * rows whose writes fail, and EUDC files that are no usable component font. Most tests open the
 * window, click row boxes and the default button, press install and compare the shown message. One
 * test calls InstallSettings directly, to test the install step without the window.
 */
#include "InstallerFixture.h"

#include <QSet>
#include <QtEndian>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;
using installRows::Index;

namespace {

// Value under the EUDC key that a checked row sets to the chosen font and an unchecked row
// empties.
const QString systemValue = u"SystemDefaultEUDCFont"_s;
// Shown when every row was written; any failure replaces it with a list of the rows that failed.
const QString doneMessage =
    u"部件外字及輸入法已安裝完成，新設定的外字及輸入法若未生效，請重新啟動電腦(Win95/98/Me)或重新登入(Win2000/XP)後再使用！"_s;
// The three face value names the EUDC row may link; the Kai face gets the Kai companion when one
// exists.
const QString faces[] = {installRows::mingFace, installRows::newMingFace, installRows::kaiFace};

// A value longer than any name read before it, so that a read buffer shrunk
// by an earlier read would miss it.
QByteArray longValue() { return QByteArray(199, 'x') + '\0'; }

// Paths are compared ignoring case; a missing value never matches.
bool sameWithoutCase(const std::optional<QString> &a, const QString &b)
{
    return a && a->compare(b, Qt::CaseInsensitive) == 0;
}

struct FacesCase {
    // Face value names set before the install; faces not in the set must still be missing
    // afterwards.
    QSet<QString> present;
};

// Only the count is printed, so the one-face cases share a label.
void PrintTo(const FacesCase &c, std::ostream *os) { *os << c.present.size() << " faces"; }

class CheckedEudcRow : public InstallerTest, public testing::WithParamInterface<FacesCase> {};

TEST_P(CheckedEudcRow, DefaultThenInstallSetsTheSystemValueAndThePresentFaces)
{
    // Old values of differing lengths, each of which the install must overwrite.
    setValue(eudcKey(), systemValue, zeroTerminated(u"short"_s));
    for (const QString &face : GetParam().present)
        setValue(eudcKey(), face, longValue());
    openWindow();
    box(installRows::Eudc)->click();
    button(u"cmd預設"_s)->click();
    EXPECT_EQ(install(), doneMessage);
    // A successful install closes the window.
    EXPECT_FALSE(window->isVisible());

    EXPECT_TRUE(sameWithoutCase(text(eudcKey(), systemValue), componentFont()));
    for (const QString &face : faces) {
        const std::optional<QString> stored = text(eudcKey(), face);
        // Face values that did not exist before the install must not be added by it.
        if (!GetParam().present.contains(face)) {
            EXPECT_FALSE(stored) << face.toStdString();
            continue;
        }
        // The Kai face points at the Kai companion, the other faces at the component font.
        const QString expected = face == installRows::kaiFace ? kaiCompanion() : componentFont();
        EXPECT_TRUE(sameWithoutCase(stored, expected)) << face.toStdString() << " " << stored->toStdString();
    }
    // A checked row also writes the user's fontconfig file.
    EXPECT_TRUE(QFile::exists(fontconfigFile()));
}

INSTANTIATE_TEST_SUITE_P(
    PresentFaces, CheckedEudcRow,
    testing::Values(FacesCase{{}}, FacesCase{{installRows::mingFace}}, FacesCase{{installRows::kaiFace}},
                    FacesCase{{installRows::newMingFace, installRows::kaiFace}},
                    FacesCase{{installRows::mingFace, installRows::newMingFace, installRows::kaiFace}}));

TEST_F(InstallerTest, ComponentFontTypedInAnotherCaseGetsItsKaiCompanionWithoutTheDefaultButton)
{
    // Each face starts with a value, so all three are candidates for rewriting.
    for (const QString &face : faces)
        setValue(eudcKey(), face, zeroTerminated(u"old"_s));
    openWindow();
    box(installRows::Eudc)->click();
    // The typed name differs in case from the file on disk, and the default button is not pressed.
    textBox(installRows::Eudc)->setText(programFolder + u"/GKPEUDC.tte"_s);
    EXPECT_EQ(install(), doneMessage);
    // Stored exactly, in the case of the file on disk rather than as typed.
    EXPECT_EQ(text(eudcKey(), systemValue), componentFont());
    EXPECT_EQ(text(eudcKey(), installRows::mingFace), componentFont());
    // The companion is found from the typed path alone.
    EXPECT_EQ(text(eudcKey(), installRows::kaiFace), kaiCompanion());
}

TEST_F(InstallerTest, AnotherFontGoesToEveryFace)
{
    // A font outside the program folder has no companion, so the Kai face gets it too.
    const QString other = root.path() + u"/elsewhere/Other.tte"_s;
    ASSERT_TRUE(QDir().mkpath(root.path() + u"/elsewhere"_s));
    ASSERT_TRUE(QFile::copy(QLatin1String(fixtures) + u"Other.ttf"_s, other));
    for (const QString &face : faces)
        setValue(eudcKey(), face, longValue());
    openWindow();
    box(installRows::Eudc)->click();
    textBox(installRows::Eudc)->setText(other);
    EXPECT_EQ(install(), doneMessage);
    EXPECT_EQ(text(eudcKey(), systemValue), other);
    for (const QString &face : faces)
        EXPECT_EQ(text(eudcKey(), face), other) << face.toStdString();
}

class UncheckedEudcRow : public InstallerTest, public testing::WithParamInterface<FacesCase> {};

TEST_P(UncheckedEudcRow, EmptiesTheSystemValueDeletesThePresentFacesAndTheFontconfigFile)
{
    // A 200-byte old value, so emptying must cover all of it and not just its start.
    setValue(eudcKey(), systemValue, QByteArray(199, 's') + '\0');
    for (const QString &face : GetParam().present)
        setValue(eudcKey(), face, longValue());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fontconfigFile()).absolutePath()));
    // An empty file stands for an earlier link, so that its removal can be seen.
    QFile linked(fontconfigFile());
    ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
    linked.close();

    openWindow();
    box(installRows::Eudc)->click();
    box(installRows::Eudc)->click();
    // Two clicks must leave the row unchecked; the assertion guards against the second click
    // setting some other state.
    ASSERT_EQ(box(installRows::Eudc)->checkState(), Qt::Unchecked);
    EXPECT_EQ(install(), doneMessage);

    // The value stays in place and holds no text.
    EXPECT_EQ(text(eudcKey(), systemValue), QString());
    // The emptied value is 255 zero bytes, longer than the 200-byte old value.
    EXPECT_EQ(value(eudcKey(), systemValue), QByteArray(255, '\0'));
    for (const QString &face : faces)
        EXPECT_FALSE(value(eudcKey(), face)) << face.toStdString();
    EXPECT_FALSE(QFile::exists(fontconfigFile()));
}

INSTANTIATE_TEST_SUITE_P(PresentFaces, UncheckedEudcRow,
                         testing::Values(FacesCase{{}}, FacesCase{{installRows::kaiFace}},
                                         FacesCase{{installRows::mingFace, installRows::newMingFace,
                                                    installRows::kaiFace}}));

TEST_F(InstallerTest, GreyRowsAreLeftAsTheyWereButTheirKeysAreCreated)
{
    installAllLayouts();
    const auto &rows = installRows::rows();
    setValue(rows[installRows::Cangjie].key, rows[installRows::Cangjie].valueName, zeroTerminated(u"/old/cangjie.tbl"_s));
    setValue(eudcKey(), systemValue, zeroTerminated(u"/old/font.tte"_s));
    setValue(eudcKey(), installRows::mingFace, zeroTerminated(u"/old/font.tte"_s));
    openWindow();
    // Only the Phonetic box is clicked; the rows never touched must keep their old values and
    // leave no fontconfig file.
    box(installRows::Phonetic)->click();
    button(u"cmd預設"_s)->click();
    EXPECT_EQ(install(), doneMessage);

    EXPECT_EQ(value(rows[installRows::Cangjie].key, rows[installRows::Cangjie].valueName),
              zeroTerminated(u"/old/cangjie.tbl"_s));
    EXPECT_EQ(text(eudcKey(), systemValue), u"/old/font.tte"_s);
    EXPECT_EQ(text(eudcKey(), installRows::mingFace), u"/old/font.tte"_s);
    EXPECT_FALSE(QFile::exists(fontconfigFile()));
    // A row left alone still has its key created, but gets no value.
    EXPECT_TRUE(keyExists(rows[installRows::NewCangjie].key));
    EXPECT_FALSE(value(rows[installRows::NewCangjie].key, rows[installRows::NewCangjie].valueName));
    EXPECT_EQ(text(rows[installRows::Phonetic].key, rows[installRows::Phonetic].valueName),
              programFolder + u"/Gkpeudpn.tbl"_s);
}

struct InputMethodCase {
    Index row;
    Qt::CheckState state;
};

// Prints the row's index and its state, so each case has a readable name.
void PrintTo(const InputMethodCase &c, std::ostream *os)
{
    *os << c.row << (c.state == Qt::Checked ? " checked" : " unchecked");
}

class InputMethodRow : public InstallerTest, public testing::WithParamInterface<InputMethodCase> {};

TEST_P(InputMethodRow, CheckedWritesTheTableUncheckedDeletesIt)
{
    installAllLayouts();
    const InstallRow &row = installRows::rows()[GetParam().row];
    // A 200-byte old value that a checked row must replace whole and an unchecked row must delete.
    setValue(row.key, row.valueName, longValue());
    openWindow();
    box(GetParam().row)->click();
    button(u"cmd預設"_s)->click();
    if (GetParam().state == Qt::Unchecked)
        box(GetParam().row)->click();
    EXPECT_EQ(install(), doneMessage);
    if (GetParam().state == Qt::Checked)
        EXPECT_EQ(value(row.key, row.valueName), zeroTerminated(programFolder + row.defaultFile));
    else
        EXPECT_FALSE(value(row.key, row.valueName));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InputMethodRow,
    testing::Values(InputMethodCase{installRows::Cangjie, Qt::Checked},
                    InputMethodCase{installRows::Phonetic, Qt::Checked},
                    InputMethodCase{installRows::NewCangjie, Qt::Checked},
                    InputMethodCase{installRows::NewPhonetic, Qt::Checked},
                    InputMethodCase{installRows::Cangjie, Qt::Unchecked},
                    InputMethodCase{installRows::NewPhonetic, Qt::Unchecked}));

TEST_F(InstallerTest, InputMethodsThatAreNotInstalledAreSkipped)
{
    openWindow();
    box(installRows::Eudc)->click();
    button(u"cmd預設"_s)->click();
    EXPECT_EQ(install(), doneMessage);
    // No layouts were listed under keyboard layout\preload, so every input-method row is skipped
    // and not even its key is made, even though the default button was pressed.
    for (int i = installRows::Cangjie; i < installRows::Count; ++i)
        EXPECT_FALSE(keyExists(installRows::rows()[i].key)) << i;
}

TEST_F(InstallerTest, PathWithChineseCharactersIsWrittenWhole)
{
    makeProgramFolder(root.path() + u"/程式資料夾/部件外字"_s);
    installAllLayouts();
    openWindow();
    box(installRows::Eudc)->click();
    box(installRows::Cangjie)->click();
    button(u"cmd預設"_s)->click();
    EXPECT_EQ(install(), doneMessage);
    // The whole path, Chinese folder names included, is encoded in code page 950 and closed with
    // one NUL.
    const QByteArray font = codepage950::fromUnicode(programFolder + u"/Gkpeudc.tte"_s) + '\0';
    EXPECT_EQ(value(eudcKey(), systemValue), font);
    // Makes sure the encoded folder names are part of what was stored.
    EXPECT_TRUE(font.contains(codepage950::fromUnicode(u"程式資料夾/部件外字"_s)));
    const InstallRow &cangjie = installRows::rows()[installRows::Cangjie];
    EXPECT_EQ(value(cangjie.key, cangjie.valueName), zeroTerminated(programFolder + u"/Gkpeudcj.tbl"_s));
}

// A failure in some row: after every row has been gone through, the message
// names the rows that failed.
struct FailureCase {
    const char *title;
    // Runs after the rows are set up and before install is pressed, to make one or more writes
    // fail.
    std::function<void(InstallerTest &)> breakSomething;
    // Names of the rows that fail, joined as the message lists them.
    QString failedRows;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.title; }

class FailedInstall : public InstallerTest, public testing::WithParamInterface<FailureCase> {
protected:
    // Breaks what the case breaks, then checks 外字 and 注音 and lets
    // 倉頡's path be set.
    QString installWithCaseBroken()
    {
        installAllLayouts();
        openWindow();
        box(installRows::Eudc)->click();
        box(installRows::Cangjie)->click();
        box(installRows::Phonetic)->click();
        button(u"cmd預設"_s)->click();
        // The break comes after the default button, so a path it sets is not replaced by the
        // button's paths.
        GetParam().breakSomething(*this);
        return install();
    }
};

TEST_P(FailedInstall, NamesTheRowsThatFailedInsteadOfTheSuccessText)
{
    // Every checked row is attempted; the message names only those that failed.
    EXPECT_EQ(installWithCaseBroken(), u"下列設定未能寫入，其餘設定已完成："_s + GetParam().failedRows);
    // The window closes even after failures, unlike when the EUDC file is refused before
    // installing.
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedInstall,
    testing::Values(
        FailureCase{"the user's hive is damaged",
                    [](InstallerTest &t) {
                        // Overwrites the current user's hive file with text, so every registry
                        // write fails and all three checked rows are named.
                        RegistryFolder::write(t.registryFolder.currentUserFile(), "not a hive");
                    },
                    u"外字、倉頡、注音"_s},
        FailureCase{"a path that code page 950 cannot hold",
                    [](InstallerTest &t) { t.textBox(installRows::Phonetic)->setText(u"/tmp/\U0001F600.tbl"_s); },
                    u"注音"_s},
        FailureCase{"the fontconfig folder cannot be made",
                    [](InstallerTest &t) {
                        // A plain file where the fontconfig folder must go keeps that folder from
                        // being made; only the EUDC row writes there.
                        QFile blocker(t.config.path() + u"/fontconfig"_s);
                        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
                    },
                    u"外字"_s}));

TEST_F(InstallerTest, RowsThatDidNotFailAreStillWrittenWhenAnotherFails)
{
    installAllLayouts();
    openWindow();
    box(installRows::Eudc)->click();
    box(installRows::Phonetic)->click();
    button(u"cmd預設"_s)->click();
    QFile blocker(config.path() + u"/fontconfig"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_EQ(install(), u"下列設定未能寫入，其餘設定已完成：外字"_s);
    const InstallRow &phonetic = installRows::rows()[installRows::Phonetic];
    // Phonetic is written even though EUDC failed.
    EXPECT_EQ(text(phonetic.key, phonetic.valueName), programFolder + phonetic.defaultFile);
}

// A row that fails writes nothing of its own: the EUDC values stay as they
// were when the fontconfig file cannot be written after the values.
class FailedEudcRow : public InstallerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedEudcRow, LeavesItsValuesAsTheyWere)
{
    setValue(eudcKey(), systemValue, zeroTerminated(u"old.tte"_s));
    setValue(eudcKey(), installRows::mingFace, longValue());
    openWindow();
    box(installRows::Eudc)->click();
    button(u"cmd預設"_s)->click();
    GetParam().breakSomething(*this);

    EXPECT_EQ(install(), u"下列設定未能寫入，其餘設定已完成："_s + GetParam().failedRows);

    EXPECT_EQ(value(eudcKey(), systemValue), zeroTerminated(u"old.tte"_s));
    EXPECT_EQ(value(eudcKey(), installRows::mingFace), longValue());
    // The Kai face was missing before the install and must not have been created.
    EXPECT_FALSE(text(eudcKey(), installRows::kaiFace));
    EXPECT_FALSE(QFile::exists(fontconfigFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedEudcRow,
    testing::Values(FailureCase{"the fontconfig folder cannot be made",
                                [](InstallerTest &t) {
                                    QFile blocker(t.config.path() + u"/fontconfig"_s);
                                    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
                                },
                                u"外字"_s}));

// The component font of the program folder damaged in place, or another
// file in the EUDC row, that is no font the row may link: what is done to it
// and why the window refuses it.
struct UnusableFontCase {
    const char *title;
    // The lambda may damage the component font or make a file of its own.
    std::function<QString(InstallerTest &)> damage; // returns the row's file
    // Message text that comes before the file's path in the refusal.
    QString reason;
};

void PrintTo(const UnusableFontCase &c, std::ostream *os) { *os << c.title; }

const QString missingReason = u"找不到外字檔，未做任何設定：\n"_s;
const QString notAFontReason = u"外字檔無法開啟為字型（檔案可能已損壞），未做任何設定：\n"_s;
const QString noGlyphReason = u"外字檔沒有部件外字的組字符號字形（檔案可能已損壞或不是部件外字檔），未做任何設定：\n"_s;

// Returns empty bytes when the file cannot be opened.
QByteArray readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Truncates the file and rewrites it in place; a failure to open fails the test.
void replace(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// A TrueType file's table directory: 12 bytes, then 16 a table (tag,
// checksum, offset, length; big-endian).
qsizetype directoryEnd(const QByteArray &font)
{
    // Reads the big-endian table count at bytes 4 and 5; for 10 tables the directory ends at 12 +
    // 160 = 172.
    return 12 + 16 * ((uchar(font[4]) << 8) | uchar(font[5]));
}

// Scans the 16-byte entries for the tag and returns the big-endian offset stored 8 bytes into the
// matching entry, or -1 when no entry has the tag.
qsizetype tableOffset(const QByteArray &font, const char *tag)
{
    for (qsizetype entry = 12; entry < directoryEnd(font); entry += 16)
        if (font.mid(entry, 4) == tag)
            return qFromBigEndian<quint32>(font.constData() + entry + 8);
    return -1;
}

// Damages the component font of the program folder and names it in the row.
QString damageComponentFont(InstallerTest &t, const std::function<QByteArray(const QByteArray &)> &damage)
{
    // Damaged in place, so its path is the one the default button chose.
    const QString font = t.componentFont();
    const QByteArray whole = readAll(font);
    replace(font, damage(whole));
    return font;
}

class UnusableEudcFont : public InstallerTest, public testing::WithParamInterface<UnusableFontCase> {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        // Old values that any refusal must leave unchanged.
        setValue(eudcKey(), systemValue, zeroTerminated(u"old.tte"_s));
        setValue(eudcKey(), installRows::mingFace, longValue());
    }

    void expectNothingChanged()
    {
        EXPECT_EQ(value(eudcKey(), systemValue), zeroTerminated(u"old.tte"_s));
        EXPECT_EQ(value(eudcKey(), installRows::mingFace), longValue());
        EXPECT_FALSE(QFile::exists(fontconfigFile()));
    }
};

TEST_P(UnusableEudcFont, StopsTheInstallWithTheReasonAndChangesNothing)
{
    installAllLayouts();
    openWindow();
    box(installRows::Eudc)->click();
    // Phonetic is checked too, so the test shows that a refused EUDC file stops every row, not
    // just its own.
    box(installRows::Phonetic)->click();
    button(u"cmd預設"_s)->click();
    const QString font = GetParam().damage(*this);
    textBox(installRows::Eudc)->setText(font);

    // The refusal is the reason text followed by the path of the chosen file.
    EXPECT_EQ(install(), GetParam().reason + font);

    expectNothingChanged();
    const InstallRow &phonetic = installRows::rows()[installRows::Phonetic];
    // Phonetic's key was not even created, so the install stopped before writing anything.
    EXPECT_FALSE(keyExists(phonetic.key));
    // The window stays, for another file to be chosen.
    EXPECT_TRUE(window->isVisible());
}

TEST_P(UnusableEudcFont, FailsTheRowOfTheInstallStepBeforeAnythingIsWritten)
{
    // Only the EUDC row is chosen, and the damage runs with no window open.
    RowChoices rows;
    rows[installRows::Eudc] = {Qt::Checked, true, GetParam().damage(*this)};
    // InstallSettings returns the indexes of the rows that failed.
    EXPECT_EQ(InstallSettings(rows, programFolder), QList<Index>{installRows::Eudc});
    expectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableEudcFont,
    testing::Values(
        UnusableFontCase{"cut before its glyphs",
                         [](InstallerTest &t) {
                             return damageComponentFont(t, [](const QByteArray &font) {
                                 // Keeps everything before the glyf table; the expected reason is
                                 // a missing glyph, not a file that cannot be opened.
                                 return font.left(tableOffset(font, "glyf"));
                             });
                         },
                         noGlyphReason},
        UnusableFontCase{"cut inside its character map",
                         [](InstallerTest &t) {
                             return damageComponentFont(t, [](const QByteArray &font) {
                                 // Cuts the file 8 bytes into the character map.
                                 return font.left(tableOffset(font, "cmap") + 8);
                             });
                         },
                         notAFontReason},
        UnusableFontCase{"its tables zeroed",
                         [](InstallerTest &t) {
                             return damageComponentFont(t, [](const QByteArray &font) {
                                 // Keeps the header and table directory and zeroes every table
                                 // behind them, so the size stays the same but no table holds
                                 // data.
                                 const qsizetype tables = directoryEnd(font);
                                 return font.left(tables) + QByteArray(font.size() - tables, '\0');
                             });
                         },
                         notAFontReason},
        UnusableFontCase{"text under a font's name",
                         [](InstallerTest &t) {
                             const QString file = t.root.path() + u"/text.tte"_s;
                             replace(file, "not a font");
                             return file;
                         },
                         notAFontReason},
        UnusableFontCase{"a font without the composition symbols",
                         [](InstallerTest &t) {
                             // A font from another test's fixtures, one without the composition
                             // symbols.
                             const QString file = t.root.path() + u"/Plain.tte"_s;
                             EXPECT_TRUE(QFile::copy(QLatin1String(InstallerTest::fixtures)
                                                         + u"../glyphpicture/GlyphkeepTest.ttf"_s,
                                                     file));
                             return file;
                         },
                         noGlyphReason},
        UnusableFontCase{"no such file",
                         [](InstallerTest &t) { return t.root.path() + u"/none.tte"_s; }, missingReason}));

} // namespace
