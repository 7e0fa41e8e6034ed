#include "office/page/PageMarkup.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Folders whose addresses need encoding, pictures of several folders in
// turn, and names that are no picture's: each address is the one the
// file's whole path makes.
TEST(PageMarkup, AFileAddressIsThePathsAddressWhateverItsFolder)
{
    const QString paths[] = {
        u"/tmp/a b/~cp1.bmp"_s,      u"/tmp/a b/~cp2.bmp"_s,     u"/tmp/標楷體/~cp3.bmp"_s,
        u"/tmp/a b/~cp4.bmp"_s,      u"/tmp/x%y#z?w/~cp5.bmp"_s, u"/tmp/a//~cp6.bmp"_s,
        u"//server/share/~cp7.bmp"_s, u"/~cp8.bmp"_s,             u"/tmp/a b/c d.bmp"_s,
        u"/tmp/a b/圖.bmp"_s,         u"/tmp/./~cp9.bmp"_s,       u"/tmp/a b/.."_s,
        u"relative/~cp10.bmp"_s,      u"/tmp/[x]/~cp11.bmp"_s,    u"/tmp/a b/"_s,
    };
    for (const QString &path : paths)
        EXPECT_EQ(office::page::fileUrl(path), QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()))
            << qPrintable(path);
}

} // namespace
