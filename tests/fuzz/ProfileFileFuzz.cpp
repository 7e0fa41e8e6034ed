// The settings-file lines: any bytes parse and give back the very bytes they
// were made from, and a key written into them reads back as written.
//
// Input: the file's bytes, a NUL, then the section, key and value to write,
// separated by NULs, as code page 950.
#include "Codepage950.h"
#include "FuzzInput.h"
#include "ProfileFile.h"

#include <QList>

namespace {

QString blanksTrimmed(QString text)
{
    while (!text.isEmpty() && ProfileFile::isBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && ProfileFile::isBlank(text.back()))
        text.chop(1);
    return text;
}

// What a name or value is once written in the file and read back.
QString asWritten(const QString &text)
{
    return codepage950::toUnicode(codepage950::fromUnicode(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [contents, edit] = fuzz::splitAtNul(fuzz::bytesOf(data, size));
    ProfileFile file(contents);
    if (file.contents() != contents)
        fuzz::fail("a file gives back the bytes it was made from");

    const QList<QByteArray> parts = edit.split('\0');
    if (parts.size() < 3)
        return 0;
    const QString section = codepage950::toUnicode(parts[0]);
    const QString key = codepage950::toUnicode(parts[1]);
    const QString value = codepage950::toUnicode(parts[2]);
    if (!ProfileFile::readsBack(section, key, value))
        return 0;
    file.setValue(section, key, value);
    const ProfileFile written(file.contents());
    if (written.contents() != file.contents())
        fuzz::fail("an edited file gives back its bytes");
    // Names without a code page 950 code are looked up as the file spells them.
    if (asWritten(section) != section || asWritten(key) != key)
        return 0;
    if (written.value(section, key) != blanksTrimmed(asWritten(value)))
        fuzz::fail("a written key reads back as written", section + u'/' + key + u'=' + value);
    return 0;
}
