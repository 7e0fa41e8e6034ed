#pragma once

#include "office/Document.h"
#include "office/HostTable.h"
#include "office/Presentation.h"
#include "office/TextDocument.h"
#include "office/Workbook.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A font set on [start, end) of a text.
struct FontSpan {
    int start = 0;
    int end = 0;
    QString name;
};

// A host under the contract: new documents of each kind, files opened again.
// The in-memory host and the headless office (one office for the whole
// binary) answer each case alike; the page host answers the cases of its
// stories and skips the others.
class ContractHost {
public:
    virtual ~ContractHost() = default;
    // A new Word document holding the text.
    virtual std::shared_ptr<office::TextDocument> document(const QString& text) = 0;
    // A new Word document holding the text, with a comment at its start
    // holding `comment` ("\n" starts a paragraph), the comment's characters
    // [font.start, font.end) in the font.
    virtual std::shared_ptr<office::TextDocument> commented(const QString& text, const QString& comment,
                                                            const FontSpan& font = {}) = 0;
    // A new workbook of empty sheets with these names, the first one active.
    virtual std::shared_ptr<office::Workbook> workbook(const QStringList& sheets) = 0;
    // A new presentation of two slides: on the first a text box "top", a
    // group holding a group of a text box "deep", a table of 2 rows and 3
    // columns whose last cell holds "cell", and the picture; on the second a
    // text box "second".
    virtual std::shared_ptr<office::Presentation> presentation(const QString& pictureFile) = 0;
    // The saved file opened again. The document that saved it was closed,
    // or is left open when the host cannot close it safely (then a copy of
    // the file is opened).
    virtual std::shared_ptr<office::Document> reopen(office::HostKind host, const QString& fullName) = 0;

    // A story holding the text: a new Word document's main text, or on the
    // page host a new page's body.
    virtual std::shared_ptr<office::Story> story(const QString& text) { return document(text)->Content(); }
    // Whether the host holds pages alone (no Word documents, workbooks or
    // presentations).
    virtual bool pagesOnly() const { return false; }

    std::shared_ptr<office::TextDocument> open(const QString& fullName)
    {
        return std::dynamic_pointer_cast<office::TextDocument>(reopen(office::HostKind::Word, fullName));
    }
};

// Failures show texts as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

struct HostCase {
    const char* name;
    std::function<std::unique_ptr<ContractHost>()> make;
};

void PrintTo(const HostCase& host, std::ostream* out);

// Both hosts, for INSTANTIATE_TEST_SUITE_P.
testing::internal::ParamGenerator<HostCase> contractHosts();
// Both hosts and the page host, for the cases of Word documents and stories.
testing::internal::ParamGenerator<HostCase> contractHostsAndPages();
std::string hostCaseName(const testing::TestParamInfo<HostCase>& info);

// Skips a case that holds a host to more than a page host has, saying why.
#define SKIP_ON_PAGES(why)     \
    if (host->pagesOnly())     \
        GTEST_SKIP() << (why)

class HostContract : public testing::TestWithParam<HostCase> {
protected:
    void SetUp() override { host = GetParam().make(); }
    void TearDown() override { host.reset(); }

    QString file(const QString& name) const { return folder.path() + u'/' + name; }
    // A picture of one white pixel, as a Windows bitmap.
    QString pictureFile() const;

    QTemporaryDir folder;
    std::unique_ptr<ContractHost> host;
};
