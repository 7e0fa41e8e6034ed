/*
 * Tests the registry calls that keep HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as hive files under
 * RegistryFolder. The setValue and query helpers each open or create a key, make one call and
 * close it, so every test sees the hive as saved on disk. The tests pin down several rules: values
 * keep their type and exact bytes, names match without case but keep their first spelling, and the
 * default value has the empty name. They also cover the buffer-size rules of the query calls,
 * re-reading the hive on every call, the errors for bad or unsaveable hives, concurrent writers,
 * and HKEY_CLASSES_ROOT, which lays the user's classes over the machine's.
 */
#include "Registry.h"
#include "RegistryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using namespace registry;

namespace {

const unsigned char *bytesOf(const QByteArray &bytes)
{
    // The pointer is valid only while the array lives. For a temporary such as bytesOf("x"), that
    // is until the end of the full expression, which covers the call it is passed to.
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

class RegistryCalls : public testing::Test {
protected:
    // Creates the key under the root and sets one value on it.
    void setValue(HKEY root, const QString &key, const QString &name, DWORD type,
                  const QByteArray &data)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyA(root, key, &handle), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(handle, name, type, bytesOf(data), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

    // The value's bytes, or the error of the open or the query.
    std::variant<LONG, QByteArray> query(HKEY root, const QString &key, const QString &name,
                                         DWORD *type = nullptr)
    {
        HKEY handle = nullptr;
        if (LONG error = RegOpenKeyA(root, key, &handle); error != ERROR_SUCCESS)
            return error;
        // Every value in these tests fits in 300 bytes. On success, size is set to the value's
        // length, which becomes the length of the returned array.
        std::array<unsigned char, 300> buffer{};
        DWORD size = buffer.size();
        const LONG error = RegQueryValueExA(handle, name, type, buffer.data(), &size);
        RegCloseKey(handle);
        if (error != ERROR_SUCCESS)
            return error;
        return QByteArray(reinterpret_cast<const char *>(buffer.data()), size);
    }

    RegistryFolder folder;
};

TEST_F(RegistryCalls, ValuesKeepTheirTypeAndExactBytes)
{
    // No NUL is added on storing: "abc" reads back as 3 bytes. type starts at 99 so that the query
    // has to set it.
    const QByteArray noTerminator("abc");
    const QByteArray binary("\x00\xFF\x00\x01", 4);
    setValue(HKEY_CURRENT_USER, u"Software\\Test"_s, u"text"_s, REG_SZ, noTerminator);
    setValue(HKEY_CURRENT_USER, u"Software\\Test"_s, u"blob"_s, REG_BINARY, binary);
    setValue(HKEY_CURRENT_USER, u"Software\\Test"_s, u"empty"_s, REG_SZ, QByteArray());
    DWORD type = 99;
    EXPECT_EQ(query(HKEY_CURRENT_USER, u"Software\\Test"_s, u"text"_s, &type),
              (std::variant<LONG, QByteArray>(noTerminator)));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(query(HKEY_CURRENT_USER, u"Software\\Test"_s, u"blob"_s, &type),
              (std::variant<LONG, QByteArray>(binary)));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(query(HKEY_CURRENT_USER, u"Software\\Test"_s, u"empty"_s),
              (std::variant<LONG, QByteArray>(QByteArray())));
}

TEST_F(RegistryCalls, SettingAgainReplacesTypeAndBytes)
{
    // "V" replaces "v" and "k" finds "K": the second set changes the type from REG_SZ to REG_DWORD
    // and shrinks the data to 4 bytes.
    setValue(HKEY_CURRENT_USER, u"K"_s, u"v"_s, REG_SZ, "long old value");
    setValue(HKEY_CURRENT_USER, u"K"_s, u"V"_s, REG_DWORD, QByteArray("\x01\x00\x00\x00", 4));
    DWORD type = 0;
    EXPECT_EQ(query(HKEY_CURRENT_USER, u"k"_s, u"v"_s, &type),
              (std::variant<LONG, QByteArray>(QByteArray("\x01\x00\x00\x00", 4))));
    EXPECT_EQ(type, REG_DWORD);
}

struct NameCase {
    QString createdKey, createdValue, askedKey, askedValue;
};

class NamesWithoutCase : public RegistryCalls, public testing::WithParamInterface<NameCase> {};

TEST_P(NamesWithoutCase, FindTheSameValue)
{
    const NameCase &c = GetParam();
    // The value is created under one spelling and must be found under the other.
    setValue(HKEY_LOCAL_MACHINE, c.createdKey, c.createdValue, REG_SZ, "x");
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE, c.askedKey, c.askedValue),
              (std::variant<LONG, QByteArray>(QByteArray("x"))));
}

// Names in code page 950 must match too. An empty QString and u""_s both name the default value,
// and the empty names from leading, doubled and trailing backslashes are dropped, so "\a\\b\"
// equals "A\B".
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesWithoutCase,
    testing::Values(
        NameCase{u"EUDC\\950"_s, u"SystemDefaultEUDCFont"_s, u"eudc\\950"_s,
                 u"systemdefaulteudcfont"_s},
        NameCase{u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\glyphkeep.exe"_s,
                 QString(), u"software\\microsoft\\windows\\currentversion\\app paths\\GLYPHKEEP.EXE"_s,
                 u""_s},
        NameCase{u"EUDC\\950"_s, u"細明體"_s, u"EUDC\\950"_s, u"細明體"_s},
        // empty names between backslashes are skipped
        NameCase{u"\\a\\\\b\\"_s, u"v"_s, u"A\\B"_s, u"V"_s}));

TEST_F(RegistryCalls, KeysKeepTheSpellingTheyWereCreatedWith)
{
    setValue(HKEY_CURRENT_USER, u"Software\\CHAJEI"_s, u"User Dictionary"_s, REG_SZ, "a");
    // The second set, with other case, updates the same entries without renaming them.
    setValue(HKEY_CURRENT_USER, u"software\\chajei"_s, u"user dictionary"_s, REG_SZ, "b");
    const QByteArray hive = RegistryFolder::read(folder.currentUserFile());
    // The search string has two backslashes, matching how the key path appears in the hive file's
    // bytes.
    EXPECT_TRUE(hive.contains("Software\\\\CHAJEI"));
    EXPECT_TRUE(hive.contains("User Dictionary"));
    EXPECT_FALSE(hive.contains("chajei"));
    EXPECT_FALSE(hive.contains("user dictionary"));
}

TEST_F(RegistryCalls, DefaultValueIsTheEmptyName)
{
    setValue(HKEY_LOCAL_MACHINE, u"a\\b"_s, QString(), REG_SZ, QByteArray("path\0", 5));
    HKEY a = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, u"A"_s, &a), ERROR_SUCCESS);
    std::array<char, 10> buffer{};
    LONG size = buffer.size();
    // RegQueryValueA reads the default value of the sub-key named by its second argument. The size
    // of 5 counts the NUL that was stored as data.
    EXPECT_EQ(RegQueryValueA(a, u"B"_s, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(QByteArray(buffer.data(), size), QByteArray("path\0", 5));
    // A key without a default value, and a missing sub-key.
    EXPECT_EQ(RegQueryValueA(a, QString(), buffer.data(), &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueA(a, u"c"_s, buffer.data(), &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(a);
}

TEST_F(RegistryCalls, SmallBufferGivesTheSizeNeededAndStaysUntouched)
{
    setValue(HKEY_CURRENT_USER, u"k"_s, u"v"_s, REG_SZ, "0123456789");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, u"k"_s, &key), ERROR_SUCCESS);
    std::array<unsigned char, 9> buffer;
    buffer.fill(0xAA);
    DWORD size = buffer.size();
    DWORD type = 0;
    // A 9-byte buffer for a 10-byte value gives ERROR_MORE_DATA, sets size to 10 and writes
    // nothing, which the 0xAA fill shows.
    EXPECT_EQ(RegQueryValueExA(key, u"v"_s, &type, buffer.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    for (unsigned char c : buffer)
        EXPECT_EQ(c, 0xAA);
    // No buffer: the size alone.
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, u"v"_s, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    // A buffer of exactly the size.
    std::array<unsigned char, 10> exact{};
    size = exact.size();
    EXPECT_EQ(RegQueryValueExA(key, u"v"_s, nullptr, exact.data(), &size), ERROR_SUCCESS);
    std::array<char, 4> small{};
    LONG smallSize = small.size();
    // "default" was stored without a NUL, so a 4-byte buffer gets ERROR_MORE_DATA and a size of 7.
    setValue(HKEY_CURRENT_USER, u"k"_s, QString(), REG_SZ, "default");
    EXPECT_EQ(RegQueryValueA(key, QString(), small.data(), &smallSize), ERROR_MORE_DATA);
    EXPECT_EQ(smallSize, 7);
    RegCloseKey(key);
}

TEST_F(RegistryCalls, MissingKeysAndValues)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, u"nowhere"_s, &key), ERROR_FILE_NOT_FOUND);
    setValue(HKEY_LOCAL_MACHINE, u"here"_s, u"v"_s, REG_SZ, "x");
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE, u"here"_s, u"w"_s),
              (std::variant<LONG, QByteArray>(ERROR_FILE_NOT_FOUND)));
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, u"here"_s, &key), ERROR_SUCCESS);
    // Deleting ignores case: "V" removes "v", and a second delete of the same value finds nothing.
    EXPECT_EQ(RegDeleteValueA(key, u"w"_s), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueA(key, u"V"_s), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, u"v"_s), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE, u"here"_s, u"v"_s),
              (std::variant<LONG, QByteArray>(ERROR_FILE_NOT_FOUND)));
    // A null root handle gives ERROR_INVALID_HANDLE, not "not found".
    EXPECT_EQ(RegOpenKeyA(nullptr, u"here"_s, &key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryCalls, CreatingKeepsWhatIsThereAndMakesTheKeysAbove)
{
    setValue(HKEY_CURRENT_USER, u"a\\b"_s, u"v"_s, REG_SZ, "kept");
    HKEY key = nullptr;
    // Creating a key that exists under another case opens it and keeps its values; setting "a\b"
    // earlier also made "a".
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, u"A\\B"_s, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(query(HKEY_CURRENT_USER, u"a\\b"_s, u"v"_s),
              (std::variant<LONG, QByteArray>(QByteArray("kept"))));
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, u"a"_s, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryCalls, EveryCallReadsTheHiveAfresh)
{
    setValue(HKEY_CURRENT_USER, u"k"_s, u"v"_s, REG_SZ, "first");
    HKEY key = nullptr;
    // The handle does not cache the hive: the query sees the later value.
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, u"k"_s, &key), ERROR_SUCCESS);
    // Another program changes the value while the key is open.
    setValue(HKEY_CURRENT_USER, u"k"_s, u"v"_s, REG_SZ, "second");
    std::array<unsigned char, 16> buffer{};
    DWORD size = buffer.size();
    ASSERT_EQ(RegQueryValueExA(key, u"v"_s, nullptr, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buffer.data()), size), "second");
    // ... and then removes the hive.
    std::filesystem::remove(folder.currentUserFile());
    // Once the hive file is gone, both the query and the set fail with ERROR_FILE_NOT_FOUND, and
    // the set does not recreate the hive.
    EXPECT_EQ(RegQueryValueExA(key, u"v"_s, nullptr, buffer.data(), &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueExA(key, u"v"_s, REG_SZ, buffer.data(), 1), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryCalls, BadHiveFailsClearlyAndIsNeverOverwritten)
{
    const QByteArray garbage("{\"not\": \"a hive\"");
    RegistryFolder::write(folder.localMachineFile(), garbage);
    HKEY key = nullptr;
    // An unparseable hive gives ERROR_BADDB for open, create, delete and set, and the file keeps
    // its bytes.
    EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, u"a"_s, &key), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, u"a"_s, &key), ERROR_BADDB);
    EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, u"v"_s), ERROR_BADDB);
    EXPECT_EQ(RegSetValueExA(HKEY_LOCAL_MACHINE, u"v"_s, REG_SZ, bytesOf("x"), 1), ERROR_BADDB);
    EXPECT_EQ(RegistryFolder::read(folder.localMachineFile()), garbage);
    // The user's hive is another file and still works.
    setValue(HKEY_CURRENT_USER, u"a"_s, u"v"_s, REG_SZ, "x");
}

TEST_F(RegistryCalls, FailedSaveReturnsNonZero)
{
    // A registry folder that is a plain file: nothing can be saved in it.
    const std::filesystem::path blocker = folder.path() / "file";
    RegistryFolder::write(blocker, "x");
    // The environment variable points the registry folder at a regular file, so every save fails
    // with ERROR_CANTWRITE.
    qputenv("GLYPHKEEP_REGISTRY_DIR", QByteArray::fromStdString(blocker.string()));
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, u"a"_s, &key), ERROR_CANTWRITE);
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, u"v"_s, REG_SZ, bytesOf("x"), 1), ERROR_CANTWRITE);
}

TEST_F(RegistryCalls, ProgramsWritingAtOnceLoseNothing)
{
    // Four threads write 25 names each, 100 distinct values in one hive. For example w=2, i=7
    // writes "2007" as "w2_7". Every value must be there afterwards, so one writer's save must not
    // drop another's. Results inside the threads go unchecked; the final queries check them.
    constexpr int writers = 4;
    constexpr int values = 25;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([w] {
            HKEY key = nullptr;
            RegCreateKeyA(HKEY_CURRENT_USER, u"shared"_s, &key);
            for (int i = 0; i < values; ++i) {
                const QByteArray data = QByteArray::number(w * 1000 + i);
                RegSetValueExA(key, u"w%1_%2"_s.arg(w).arg(i), REG_SZ, bytesOf(data),
                               static_cast<DWORD>(data.size()));
            }
            RegCloseKey(key);
        });
    for (std::thread &t : threads)
        t.join();
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < values; ++i)
            EXPECT_EQ(query(HKEY_CURRENT_USER, u"shared"_s, u"w%1_%2"_s.arg(w).arg(i)),
                      (std::variant<LONG, QByteArray>(QByteArray::number(w * 1000 + i))));
}

TEST_F(RegistryCalls, ClassesRootLaysTheUserOverTheMachine)
{
    setValue(HKEY_LOCAL_MACHINE, u"Software\\Classes\\.txt"_s, QString(), REG_SZ, "txtfile");
    setValue(HKEY_LOCAL_MACHINE, u"Software\\Classes\\txtfile\\shell\\open\\command"_s, QString(),
             REG_SZ, "/usr/bin/machine-editor %1");
    setValue(HKEY_CURRENT_USER, u"Software\\Classes\\txtfile\\shell\\open\\command"_s, QString(),
             REG_SZ, "/usr/bin/user-editor %1");
    std::array<char, 255> buffer{};
    LONG size = buffer.size();
    // ".TXT" is found in the machine's Software\Classes without regard to case. The command key
    // exists in both hives, and the user's value wins; a key in neither gives
    // ERROR_FILE_NOT_FOUND.
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, u".TXT"_s, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(QByteArray(buffer.data(), size), "txtfile");
    size = buffer.size();
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, u"txtfile\\shell\\open\\command"_s, buffer.data(),
                             &size),
              ERROR_SUCCESS);
    EXPECT_EQ(QByteArray(buffer.data(), size), "/usr/bin/user-editor %1");
    size = buffer.size();
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, u".doc"_s, buffer.data(), &size),
              ERROR_FILE_NOT_FOUND);

    // A change through the classes root goes to the user's hive only.
    const QByteArray machine = RegistryFolder::read(folder.localMachineFile());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, u".txt"_s, &key), ERROR_SUCCESS);
    // A set through HKEY_CLASSES_ROOT goes to the user's Software\Classes only. The machine's hive
    // file keeps its bytes, and the next read through the classes root gives the user's "mine".
    ASSERT_EQ(RegSetValueExA(key, QString(), REG_SZ, bytesOf("mine"), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegistryFolder::read(folder.localMachineFile()), machine);
    EXPECT_EQ(query(HKEY_CURRENT_USER, u"Software\\Classes\\.txt"_s, QString()),
              (std::variant<LONG, QByteArray>(QByteArray("mine"))));
    size = buffer.size();
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, u".txt"_s, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(QByteArray(buffer.data(), size), "mine");
}

} // namespace
