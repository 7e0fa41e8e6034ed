/*
 * Builds the fixture's files and window. Each prepared file gets its own placeholder bytes on
 * disk, and for a Word document the in-memory Word host also stores a document model under the
 * same path, so a later save by the office can be told apart from untouched bytes. openWindow
 * passes the window two callbacks, one for the program folder and one that starts an office by
 * host name. Both read fixture state (appPathRegistered, word, officeStarts), so tests set those
 * before opening the window.
 */
#include "FixerFixture.h"

#include "RuntimeErrors.h"
#include "office/HostTable.h"
#include "office/memory/TextDocumentBuilder.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using office::memory::MemoryApplication;
using office::memory::StoryBuilder;
using office::memory::TextDocumentBuilder;

namespace {

// Two private-use characters: Codes puts code twice and symbol once in the main text, while
// CodesAndFootnote puts code in the main text and symbol in the footnote.
const QString code = QString(QChar(0xE000)), symbol = QString(QChar(0xF6A4));

} // namespace

QString GlyphFixTest::prepare(const QString &relativePath, Content content)
{
    TextDocumentBuilder document;
    switch (content) {
    case Content::Plain:
        document.text(u"正文沒有外字"_s);
        break;
    case Content::Codes:
        document.text(u"正"_s + code + u"文"_s + symbol + code + u"。"_s);
        break;
    case Content::CodesAndFootnote:
        document.text(u"正"_s + code + u"文"_s).footnote(StoryBuilder(u"註"_s + symbol));
        break;
    case Content::NoDocument:
        break;
    }
    // NoDocument passes null, so the host stores nothing for this path and only the bytes are
    // written.
    return prepare(relativePath, content == Content::NoDocument ? nullptr : document.build());
}

QString GlyphFixTest::prepare(const QString &relativePath, std::shared_ptr<office::Document> document)
{
    const QString file = path(relativePath);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    // The host is made once per test and shared by every prepared file; resetting word afterwards
    // makes the office callback return null.
    if (!word)
        word = std::make_shared<MemoryApplication>(office::WordHostName);
    if (document)
        word->files().store(file, std::move(document));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(originalBytes(relativePath));
    return file;
}

QByteArray GlyphFixTest::read(const QString &relativePath) const
{
    QFile in(path(relativePath));
    // A missing file reads as "(missing)" rather than as empty bytes.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

// An in-memory office's save leaves these bytes in the file it saves.
bool GlyphFixTest::savedByOffice(const QString &relativePath) const
{
    return read(relativePath) == "glyphkeep in-memory document\n";
}

void GlyphFixTest::openWindow()
{
    window = std::make_unique<frmGlyphFix>(
        [this] {
            // Cleared appPathRegistered makes the folder lookup throw, as if the main program's
            // folder were unknown.
            if (!appPathRegistered)
                throw runtimeError::invalidProcedureCall();
            return root() + u'/';
        },
        [this](const QString &hostName) -> std::shared_ptr<office::Application> {
            // Counted on every call, whatever the host name, so tests can check that no office was
            // asked for.
            ++officeStarts;
            return hostName == office::WordHostName ? word : nullptr;
        });
    window->show();
}
