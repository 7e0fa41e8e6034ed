#include "InstallStep.h"

#include "EudcFontCheck.h"
#include "EudcFontconfig.h"
#include "Registry.h"
#include "RegistryStrings.h"

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

using namespace registry;

namespace {

// A value as it was before the row changed it: its type and bytes, or
// nothing when it did not exist.
struct FormerValue {
    QString name;
    std::optional<std::pair<DWORD, QByteArray>> content;
};

FormerValue formerValue(HKEY key, const QString &valueName)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, &type, nullptr, &size) != ERROR_SUCCESS)
        return {valueName, std::nullopt};
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (RegQueryValueExA(key, valueName, &type, reinterpret_cast<unsigned char *>(bytes.data()), &size) != ERROR_SUCCESS)
        return {valueName, std::nullopt};
    bytes.truncate(static_cast<qsizetype>(size));
    return {valueName, std::pair(type, bytes)};
}

// The registry steps of one row on its open key; false when one failed.
// Each value is remembered as it was before its first change, so that a
// row that fails can be put back as it was.
class RowSteps {
public:
    explicit RowSteps(HKEY key)
        : m_key(key)
    {
    }

    void write(const QString &valueName, const QString &text)
    {
        remember(valueName);
        check(registryStrings::write(m_key, valueName, text) == ERROR_SUCCESS);
    }
    void writeEmpty(const QString &valueName)
    {
        remember(valueName);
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
        remember(valueName);
        const LONG result = RegDeleteValueA(m_key, valueName);
        check(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND);
    }
    void check(bool done) { m_ok = m_ok && done; }
    bool ok() const { return m_ok; }

    // Puts every value the row changed back as it was.
    void undo()
    {
        for (auto former = m_former.crbegin(); former != m_former.crend(); ++former) {
            if (!former->content) {
                RegDeleteValueA(m_key, former->name);
                continue;
            }
            const auto &[type, bytes] = *former->content;
            RegSetValueExA(m_key, former->name, type, reinterpret_cast<const unsigned char *>(bytes.constData()),
                           static_cast<DWORD>(bytes.size()));
        }
    }

private:
    void remember(const QString &valueName)
    {
        for (const FormerValue &former : m_former)
            if (former.name.compare(valueName, Qt::CaseInsensitive) == 0)
                return;
        m_former.push_back(formerValue(m_key, valueName));
    }

    HKEY m_key;
    bool m_ok = true;
    std::vector<FormerValue> m_former;
};

// Opens the row's key (creating it), runs the steps on it, then `last` (the
// row's step outside the registry) when they all succeeded, and closes it.
// False when the key cannot be had or a step failed; the row's values are
// then as they were before.
template <class Steps, class Last>
bool onRowKey(const InstallRow &row, Steps steps, Last last)
{
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, row.key, &key) != ERROR_SUCCESS)
        return false;
    RowSteps rowSteps(key);
    steps(rowSteps);
    if (rowSteps.ok())
        rowSteps.check(last());
    if (!rowSteps.ok())
        rowSteps.undo();
    RegCloseKey(key);
    return rowSteps.ok();
}

bool installEudc(const RowChoice &choice, const std::optional<QString> &folder)
{
    const InstallRow &row = installRows::rows()[installRows::Eudc];
    const EudcFiles files = eudcFiles(choice.text, folder);
    const QString &font = files.font;
    const QString &companion = files.companion;
    // A file that is no usable font fails the row before anything is written.
    if (choice.state == Qt::Checked && eudcFontCheck::problemOf(font))
        return false;
    return onRowKey(
        row,
        [&](RowSteps &steps) {
            if (choice.state == Qt::Checked) {
                steps.write(row.valueName, font);
                steps.writeIfPresent(installRows::mingFace, font);
                steps.writeIfPresent(installRows::newMingFace, font);
                steps.writeIfPresent(installRows::kaiFace, companion);
            } else if (choice.state == Qt::Unchecked) {
                steps.writeEmpty(row.valueName);
                for (const QString &face : {installRows::mingFace, installRows::newMingFace, installRows::kaiFace})
                    steps.deleteIfPresent(face);
            }
        },
        [&] {
            if (choice.state == Qt::Checked)
                return eudcFontconfig::write(font, companion);
            return choice.state != Qt::Unchecked || eudcFontconfig::remove();
        });
}

bool installInputMethod(const InstallRow &row, const RowChoice &choice)
{
    return onRowKey(
        row,
        [&](RowSteps &steps) {
            if (choice.state == Qt::Checked)
                steps.write(row.valueName, choice.text);
            else if (choice.state == Qt::Unchecked)
                steps.deleteValue(row.valueName);
        },
        [] { return true; });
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

EudcFiles eudcFiles(const QString &rowText, const std::optional<QString> &mainProgramFolder)
{
    const QString componentFont = mainProgramFolder ? *mainProgramFolder + installRows::rows()[installRows::Eudc].defaultFile : QString();
    if (mainProgramFolder && rowText.toUpper() == componentFont.toUpper())
        return {componentFont, *mainProgramFolder + installRows::kaiCompanionFile};
    return {rowText, rowText};
}
