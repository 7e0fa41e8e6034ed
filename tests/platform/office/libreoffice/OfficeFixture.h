#pragma once

#include "HeadlessOffice.h"
#include "LoApplication.h"

#include <com/sun/star/frame/XModel.hpp>

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// One headless office for the whole test binary: started before the first
// test (a run that cannot start it fails), ended by its process id after the
// last. Each test gets a folder of its own for the files it makes.
class OfficeFixture : public testing::Test {
public:
    static office::libreoffice::HeadlessOffice& office();
    static void restartOffice();
    // The offices this process started besides the fixture's.
    static std::vector<pid_t> batchOffices();
    // The command scheme of the controls the tests' applications add. No
    // protocol handler answers to it: the tests click through Execute.
    static inline const QString ControlScheme = QStringLiteral("vnd.glyphkeep.test");

protected:
    void TearDown() override;

    // A new document of the host, open in the office.
    css::uno::Reference<css::frame::XModel> newDocument(office::HostKind host);
    office::libreoffice::LoApplication& application(office::HostKind host);
    QString file(const QString& name) const { return folder.path() + u'/' + name; }
    // The texts of a Writer document's comments, read from their fields.
    static QStringList commentsOf(const css::uno::Reference<css::frame::XModel>& writer);

    QTemporaryDir folder;

private:
    std::map<office::HostKind, std::unique_ptr<office::libreoffice::LoApplication>> applications_;
};
