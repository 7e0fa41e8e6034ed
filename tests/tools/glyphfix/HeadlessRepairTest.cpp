// Word documents made in a headless office, repaired in place by a batch in
// an office of the batch's own, and read back.
#include "BatchOffice.h"
#include "BatchOfficeKills.h"
#include "LoDocumentCore.h"
#include "OfficeFixture.h"
#include "WordRepair.h"
#include "WriterComments.h"
#include "office/TextDocument.h"

#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XFootnote.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "EngineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <functional>
#include <thread>

using namespace css;
using namespace Qt::StringLiterals;
using office::HostKind;

namespace {

const QString code = QString(QChar(0xE000)), symbol = QString(QChar(0xF6A4));

rtl::OUString ou(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

class HeadlessRepair : public OfficeFixture {
protected:
    // A .doc with the main text and, when given, one footnote and one
    // comment after the text's first two characters, its last character bold.
    void makeWordDocument(const QString &path, const QString &mainText, const QString &footnote = {},
                          const QString &comment = {})
    {
        auto model = newDocument(HostKind::Word);
        auto body = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
        body->setString(ou(mainText));
        if (!footnote.isEmpty()) {
            uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
            uno::Reference<text::XFootnote> note(factory->createInstance("com.sun.star.text.Footnote"), uno::UNO_QUERY_THROW);
            body->insertTextContent(body->getEnd(), uno::Reference<text::XTextContent>(note, uno::UNO_QUERY_THROW), false);
            uno::Reference<text::XText>(note, uno::UNO_QUERY_THROW)->setString(ou(footnote));
        }
        if (!comment.isEmpty())
            addComment(model, 2, 0, comment, int(comment.size()) - 1, int(comment.size()), u"作者"_s, u"ZZ"_s);
        auto document = application(HostKind::Word).documentOf(model);
        document->SaveAs(path, office::WordBinaryFormat);
        document->Close();
    }

    QByteArray bytes(const QString &name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }
};

TEST_F(HeadlessRepair, ADocumentIsRepairedInPlaceAndOneWithoutCodesKeepsItsBytes)
{
    // made here, repaired in a folder of their own (the test's office keeps
    // lock files beside what it made)
    makeWordDocument(file(u"a.doc"_s), u"正文"_s + code + symbol + u"木"_s, u"註"_s + code, u"評"_s + code + u"粗"_s);
    makeWordDocument(file(u"plain.doc"_s), u"沒有外字"_s);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"src"_s));
    for (const QString name : {u"a.doc"_s, u"plain.doc"_s})
        ASSERT_TRUE(QFile::copy(file(name), file(u"src/"_s + name)));
    const QByteArray before = bytes(u"src/a.doc"_s), plainBefore = bytes(u"src/plain.doc"_s);
    // a document only its owner may read stays so once repaired
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(file(u"src/a.doc"_s).toStdString(), ownerOnly);
    // someone else's file, linked where the former version is kept
    {
        QFile victim(file(u"victim.txt"_s));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("not to be written");
    }
    ASSERT_TRUE(QFile::link(file(u"victim.txt"_s), file(u"src/a.doc~"_s)));

    const bool stop = false;
    QString status;
    WordRepair repair(batchOfficeStarter(), stop,
                      {[&] { return status; }, [&](const QString &text) { status = text; }, [] {}});
    repair.RepairWordFile(file(u"src/a.doc"_s));
    EXPECT_EQ(repair.RepairCount, 4);
    repair.RepairWordFile(file(u"src/plain.doc"_s));
    EXPECT_EQ(repair.RepairCount, 0);
    repair.finishBatch();

    EXPECT_EQ(bytes(u"src/a.doc~"_s), before) << "the file as it was, beside it";
    EXPECT_FALSE(QFileInfo(file(u"src/a.doc~"_s)).isSymLink());
    EXPECT_EQ(bytes(u"victim.txt"_s), "not to be written");
    EXPECT_NE(bytes(u"src/a.doc"_s), before);
    EXPECT_EQ(std::filesystem::status(file(u"src/a.doc"_s).toStdString()).permissions(), ownerOnly);
    EXPECT_EQ(bytes(u"src/plain.doc"_s), plainBefore);
    // the batch's office leaves no lock files behind
    EXPECT_EQ(QDir(file(u"src"_s)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{u"a.doc"_s, u"a.doc~"_s, u"plain.doc"_s}));

    auto repaired = std::dynamic_pointer_cast<office::TextDocument>(application(HostKind::Word).Open(file(u"src/a.doc"_s)));
    ASSERT_TRUE(repaired);
    EXPECT_TRUE(repaired->Content()->Text().startsWith(u"正文\uFFFC"_s + code + symbol + u"木"_s))
        << repaired->Content()->Text().toStdString();
    ASSERT_EQ(repaired->Footnotes().size(), 1u);
    EXPECT_EQ(repaired->Footnotes()[0]->Text(), u"註"_s + code);
    const std::vector<SeenComment> comments{{u"評"_s + code + u"粗"_s, u"粗"_s, u"作者"_s, u"ZZ"_s, {}}};
    EXPECT_EQ(commentsSeen(dynamic_cast<office::libreoffice::LoDocumentCore &>(*repaired).model()), comments)
        << "a comment is written again, as it was";
    EXPECT_EQ(repaired->SaveFormat(), office::WordBinaryFormat);
    repaired->Close();
}

// A damaged document (cut off in the middle) fails and keeps its bytes. An
// office killed while it repairs a document has the document tried again in
// a new office, where it is repaired; killed on both tries, the document
// fails, keeps its bytes, and the next document is repaired (in an office
// started again after the kill). Last, the office killed the moment the
// repaired copy appears beside a document (while the office saves it, or
// just after): the document is whole either way, as it was with no FILE~
// when the repair failed, or repaired with the former one as FILE~, and no
// temporary copy stays.
TEST_F(HeadlessRepair, ADamagedDocumentFailsAKilledOfficeIsReplacedForTheDocument)
{
    makeWordDocument(file(u"made.doc"_s), u"正文"_s + code);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"src"_s));
    QFile whole(file(u"made.doc"_s)), damaged(file(u"src/damaged.doc"_s));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && damaged.open(QIODevice::WriteOnly));
    damaged.write(whole.read(whole.size() / 2));
    damaged.close();
    for (const QString name : {u"a.doc"_s, u"b.doc"_s, u"c.doc"_s, u"d.doc"_s, u"e.doc"_s})
        ASSERT_TRUE(QFile::copy(file(u"made.doc"_s), file(u"src/"_s + name)));
    const QByteArray before = bytes(u"src/b.doc"_s), damagedBefore = bytes(u"src/damaged.doc"_s);

    const bool stop = false;
    QString status;
    BatchOfficeKills kills;
    WordRepair repair(batchOfficeStarter(), stop,
                      {[&] { return status; }, [&](const QString &text) { status = text; }, [&] { kills(); }});
    std::string reason;
    const auto fails = [&](const QString &name) {
        try {
            repair.RepairWordFile(file(u"src/"_s + name));
        } catch (const dao::EngineError &error) {
            reason = error.Description().toStdString();
            repair.recoverAfterFailure();
            return true;
        }
        return false;
    };

    EXPECT_TRUE(fails(u"damaged.doc"_s));
    EXPECT_FALSE(fails(u"a.doc"_s)) << reason;
    kills.arm(1);
    EXPECT_FALSE(fails(u"b.doc"_s)) << "repaired in a new office: " << reason;
    EXPECT_EQ(kills.killed().size(), 1u);
    kills.arm(2);
    EXPECT_TRUE(fails(u"e.doc"_s)) << "tried once more only";
    EXPECT_EQ(kills.killed().size(), 3u);
    EXPECT_FALSE(fails(u"c.doc"_s)) << reason;

    // the copy the office saves, in a folder of the batch's
    const auto temporaries = [&] {
        QStringList copies;
        const QDir src(file(u"src"_s));
        for (const QString &folder : src.entryList({u".~glyphkeep-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            copies += QDir(src.filePath(folder)).entryList({u"d.doc"_s}, QDir::Files);
        return copies;
    };
    std::atomic<bool> done = false;
    std::thread killer([&] {
        while (!done && temporaries().isEmpty())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!done)
            for (const pid_t pid : batchOffices())
                kill(pid, SIGKILL);
    });
    bool savingFailed = false;
    try {
        repair.RepairWordFile(file(u"src/d.doc"_s));
    } catch (const dao::EngineError &error) {
        savingFailed = true;
        EXPECT_FALSE(error.Description().contains(u".~glyphkeep-"_s)) << error.Description().toStdString();
    }
    done = true;
    killer.join();
    repair.recoverAfterFailure();
    repair.finishBatch();

    EXPECT_EQ(bytes(u"src/damaged.doc"_s), damagedBefore);
    EXPECT_EQ(bytes(u"src/e.doc"_s), before);
    EXPECT_FALSE(QFile::exists(file(u"src/e.doc~"_s)));
    for (const QString &name : {u"a.doc~"_s, u"b.doc~"_s, u"c.doc~"_s})
        EXPECT_EQ(bytes(u"src/"_s + name), before) << name.toStdString();
    if (savingFailed) {
        EXPECT_EQ(bytes(u"src/d.doc"_s), before);
        EXPECT_FALSE(QFile::exists(file(u"src/d.doc~"_s)));
    } else {
        EXPECT_EQ(bytes(u"src/d.doc~"_s), before);
    }
    EXPECT_EQ(QDir(file(u"src"_s)).entryList({u".~glyphkeep-*"_s}, QDir::Files | QDir::Dirs | QDir::Hidden), QStringList())
        << "no temporary, its folder or the batch's lock stays";
}

} // namespace
