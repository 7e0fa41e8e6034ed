#pragma once

#include "OfficeHosts.h"

#include <QWidget>

#include <functional>
#include <memory>

class BatchWindow;
class ConversionEngine;
class ConvertSection;
class QComboBox;
class QLineEdit;
class QPushButton;

// The batch converter's window "GlyphConverter": the user chooses a source
// file or folder, an output folder and a reference unit, then converts the
// source in one batch with progress, a count of converted files, and
// Pause/Break to stop. Its choices are kept in section [Convert] of the
// settings file.
class frmGlyphConv : public QWidget
{
public:
    // getAppPath gives the main program's folder (ending with its
    // separator) or fails; the window then starts with empty choices and
    // keeps no settings. startOffice starts the office of a batch that holds
    // Word documents or presentations.
    frmGlyphConv(std::function<QString()> getAppPath, OfficeHosts::Starter startOffice);
    ~frmGlyphConv() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void connectControls();
    void Form_Load();
    void restoreChoices(const ConvertSection &settings);
    void Form_Unload();
    void cboRefFile_Click();
    void cmdDstDir_Click();
    void cmdCvt_Click();

    // The batch command's parts (frmGlyphConvBatch.cpp).
    bool checkChoices(const QString &source, const QString &output);
    bool refuseSameFolder(const QString &sourceFolder, const QString &outputFolder);
    void runBatch(const QString &source, const QString &output);
    bool convertOne(ConversionEngine &engine, const QString &source, const QString &destination);
    void refuse(const QString &text, const QString &title);

    std::function<QString()> m_getAppPath;
    OfficeHosts::Starter m_startOffice;
    QString MainProgramFolder;
    QString RefFileValue;
    QString MappingDbPath;
    QString OutputFolder;
    std::unique_ptr<BatchWindow> m_batch;

    QLineEdit *txtDstDir;
    QPushButton *cmdDstDir;
    QComboBox *cboRefFile;
};
