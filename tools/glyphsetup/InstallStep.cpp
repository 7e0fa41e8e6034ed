#include "InstallStep.h"

#include "EudcFontconfig.h"
#include "Registry.h"
#include "RegistryStrings.h"

using namespace registry;

namespace {

// The registry steps of one row on its open key; false when one failed.
class RowSteps {
public:
    explicit RowSteps(HKEY key)
        : m_key(key)
    {
    }

    void write(const QString &valueName, const QString &text)
    {
        check(registryStrings::write(m_key, valueName, text) == ERROR_SUCCESS);
    }
    void writeEmpty(const QString &valueName)
    {
        check(registryStrings::writeEmpty(m_key, valueName) == ERROR_SUCCESS);
    }
    void writeIfPresent(const QString &valueName, const QString &text)
    {
        if (registryStrings::read(m_key, valueName))
            write(valueName, text);
    }
    void deleteIfPresent(const QString &valueName)
    {
        if (registryStrings::read(m_key, valueName))
            deleteValue(valueName);
    }
    // A value that is already missing is not a failure.
    void deleteValue(const QString &valueName)
    {
        const LONG result = RegDeleteValueA(m_key, valueName);
        check(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND);
    }
    void check(bool done) { m_ok = m_ok && done; }
    bool ok() const { return m_ok; }

private:
    HKEY m_key;
    bool m_ok = true;
};

// Opens the row's key (creating it), runs the steps on it and closes it;
// false when the key cannot be had or a step failed.
template <class Steps>
bool onRowKey(const InstallRow &row, Steps steps)
{
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, row.key, &key) != ERROR_SUCCESS)
        return false;
    RowSteps rowSteps(key);
    steps(rowSteps);
    RegCloseKey(key);
    return rowSteps.ok();
}

bool installEudc(const RowChoice &choice, const std::optional<QString> &folder)
{
    const InstallRow &row = installRows::rows()[installRows::Eudc];
    QString font = choice.text;
    QString companion = choice.text;
    if (folder && choice.text.toUpper() == (*folder + row.defaultFile).toUpper()) {
        font = *folder + row.defaultFile;
        companion = *folder + installRows::kaiCompanionFile;
    }
    return onRowKey(row, [&](RowSteps &steps) {
        if (choice.state == Qt::Checked) {
            steps.write(row.valueName, font);
            steps.writeIfPresent(installRows::mingFace, font);
            steps.writeIfPresent(installRows::newMingFace, font);
            steps.writeIfPresent(installRows::kaiFace, companion);
            steps.check(eudcFontconfig::write(font, companion));
        } else if (choice.state == Qt::Unchecked) {
            steps.writeEmpty(row.valueName);
            for (const QString &face : {installRows::mingFace, installRows::newMingFace, installRows::kaiFace})
                steps.deleteIfPresent(face);
            steps.check(eudcFontconfig::remove());
        }
    });
}

bool installInputMethod(const InstallRow &row, const RowChoice &choice)
{
    return onRowKey(row, [&](RowSteps &steps) {
        if (choice.state == Qt::Checked)
            steps.write(row.valueName, choice.text);
        else if (choice.state == Qt::Unchecked)
            steps.deleteValue(row.valueName);
    });
}

} // namespace

QList<installRows::Index> InstallSettings(const RowChoices &rows, const std::optional<QString> &mainProgramFolder)
{
    QList<installRows::Index> failed;
    for (int i = 0; i < installRows::Count; ++i) {
        const auto index = static_cast<installRows::Index>(i);
        const RowChoice &choice = rows[i];
        if (!choice.enabled)
            continue;
        const bool done = index == installRows::Eudc ? installEudc(choice, mainProgramFolder)
                                                      : installInputMethod(installRows::rows()[i], choice);
        if (!done && choice.state != Qt::PartiallyChecked)
            failed.append(index);
    }
    return failed;
}
