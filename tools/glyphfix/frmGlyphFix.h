#pragma once

#include "OfficeHosts.h"

#include <QWidget>

#include <functional>
#include <memory>

class BatchWindow;
class WordRepair;

// The Word repair tool's window "GlyphFixer": the user chooses a Word
// document or a folder of them, then repairs them in place in one batch,
// with progress, a count of the files handled, and Pause/Break to stop. The
// source is kept in section [Convert] of the settings file.
class frmGlyphFix : public QWidget
{
public:
    // getAppPath gives the main program's folder (ending with its
    // separator) or fails; the window then starts with an empty source and
    // keeps no settings. startOffice starts the office of a batch.
    frmGlyphFix(std::function<QString()> getAppPath, OfficeHosts::Starter startOffice);
    ~frmGlyphFix() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void connectControls();
    void Form_Load();
    void Form_Unload();
    void cmdFix_Click();
    void runBatch(const QString &source);
    bool repairOne(WordRepair &repair, const QString &path);

    std::function<QString()> m_getAppPath;
    OfficeHosts::Starter m_startOffice;
    QString MainProgramFolder;
    std::unique_ptr<BatchWindow> m_batch;
};
