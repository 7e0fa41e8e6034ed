#pragma once

#include "Window.h"

#include <QString>

namespace office {

// Implements the Document members of a host's document interface over a
// host's document core, which provides name(), path(), fullName(), saved(),
// save(), saveAs(), saveCopyAs(), format(), customProperty(),
// setCustomProperty(), close(), closed() and window().
template <class Interface, class Core> class DocumentMembers : public Interface, public Core {
public:
    using Core::Core;

    QString Name() const override { return this->name(); }
    QString Path() const override { return this->path(); }
    QString FullName() const override { return this->fullName(); }
    bool Saved() const override { return this->saved(); }
    void Save() override { this->save(); }
    void SaveAs(const QString& fullName, const QString& format = {}) override { this->saveAs(fullName, format); }
    void SaveCopyAs(const QString& fullName, const QString& format = {}) override { this->saveCopyAs(fullName, format); }
    QString SaveFormat() const override { return this->format(); }
    QString CustomProperty(const QString& name) const override { return this->customProperty(name); }
    void SetCustomProperty(const QString& name, const QString& value) override { this->setCustomProperty(name, value); }
    void Close() override { this->close(); }
    bool Closed() const override { return this->closed(); }
    Window& ActiveWindow() override { return this->window(); }
};

} // namespace office
