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
// binary) answer each case alike.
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
std::string hostCaseName(const testing::TestParamInfo<HostCase>& info);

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
