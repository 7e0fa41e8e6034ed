/*
 * Checks ShellOpenCommand: each case writes the .txt type and that type's open command into the
 * classes root, and the result must be the program with its arguments or the xdg-open fallback
 * with the log file as its only argument.
 */
#include "ShellOpenCommand.h"

#include "Codepage950.h"
#include "Registry.h"
#include "RegistryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

const QString logFile = u"/home/u/.local/share/glyphkeep/usrglyf.txt"_s;

struct EditorCase {
    const char *name;
    std::optional<QByteArray> fileType; // the default value of .txt; nullopt: no key
    std::optional<QByteArray> command;  // of the type's shell\open\command; nullopt: no key
    ProgramCall expected;
};

void PrintTo(const EditorCase &c, std::ostream *os)
{
    *os << c.name;
}

// Writes a REG_SZ default value with the bytes exactly as given, so a case decides whether a
// terminating NUL is stored.
void setDefaultValue(const QString &subKey, const QByteArray &bytes)
{
    registry::HKEY key = nullptr;
    ASSERT_EQ(registry::RegCreateKeyA(registry::HKEY_CLASSES_ROOT, subKey, &key), 0);
    ASSERT_EQ(registry::RegSetValueExA(key, {}, registry::REG_SZ, reinterpret_cast<const unsigned char *>(bytes.data()),
                                       registry::DWORD(bytes.size())),
              0);
    registry::RegCloseKey(key);
}

class EditorCommands : public testing::TestWithParam<EditorCase> {
protected:
    // Built anew for each test, since gtest constructs a fixture per test.
    RegistryFolder hives;
};

TEST_P(EditorCommands, GiveTheProgramAndItsArguments)
{
    const EditorCase &c = GetParam();
    if (c.fileType)
        setDefaultValue(u".txt"_s, *c.fileType);
    if (c.command)
        setDefaultValue(u"txtfile\\shell\\open\\command"_s, *c.command);

    EXPECT_EQ(ShellOpenCommand(u".txt"_s, logFile), c.expected);
}

const ProgramCall opener{u"xdg-open"_s, {logFile}};

// From the cases: %1 is replaced by the log file, and a command without % gets the file appended;
// quotes keep a blank inside the program; a trailing NUL is optional. A blank command, a leading
// %, a missing key or a command of 312 bytes, beyond the buffer, all give the fallback.
INSTANTIATE_TEST_SUITE_P(
    Registry, EditorCommands,
    testing::Values(
        EditorCase{"the program and the log as two arguments", "txtfile\0"_ba, "/usr/bin/ed-test %1\0"_ba,
                   {u"/usr/bin/ed-test"_s, {logFile}}},
        EditorCase{"a quoted program with a blank and an option", "txtfile\0"_ba,
                   "\"/opt/my editor/ed\" -n \"%1\"\0"_ba, {u"/opt/my editor/ed"_s, {u"-n"_s, logFile}}},
        EditorCase{"a command without % is taken whole", "txtfile"_ba, "gedit --new-window"_ba,
                   {u"gedit"_s, {u"--new-window"_s, logFile}}},
        EditorCase{"a command in code page 950", "txtfile\0"_ba, codepage950::fromUnicode(u"/opt/編輯/ed %1"_s),
                   {u"/opt/編輯/ed"_s, {logFile}}},
        EditorCase{"a blank command gives the default", "txtfile\0"_ba, "   \0"_ba, opener},
        EditorCase{"a command that starts with % gives the default", "txtfile\0"_ba, "%EDITOR% %1\0"_ba, opener},
        EditorCase{"a command longer than the buffer gives the default", "txtfile\0"_ba,
                   "/usr/bin/" + QByteArray(300, 'e') + " %1", opener},
        EditorCase{"no command key gives the default", "txtfile\0"_ba, std::nullopt, opener},
        EditorCase{"no key of the extension gives the default", std::nullopt, "/usr/bin/ed-test %1\0"_ba, opener}));

} // namespace
