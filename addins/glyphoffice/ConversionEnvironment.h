#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class CandidateChooser;
class FormulaResolver;
class FontCvtBitmap;
class MissingCharacterLog;

// What a conversion run takes from the machine; tests give their own.
struct ConversionEnvironment {
    // The main program's folder (the App Paths registration); nullopt when unknown.
    std::function<std::optional<std::filesystem::path>()> programFolder;
    // The Windows folder (missing-character log, glyph pictures); nullopt when unknown.
    std::function<std::optional<std::filesystem::path>()> windowsDir;
    // Asks the user to choose among candidates (the dialog, shown by our own process).
    std::function<CandidateChooser &()> chooser;
    // Draws glyph pictures.
    std::function<FontCvtBitmap &()> renderer;

    // The registration, the Windows folder, the candidate dialog and FreeType.
    static ConversionEnvironment standard();
    // The same where no dialog can be shown: every question is left
    // unanswered, and no window library is needed (StandardEnvironment.cpp
    // holds the dialog's part).
    static ConversionEnvironment unattended();

    // The resolver over the program folder's main database; null when the folder
    // is unknown or the database cannot be opened.
    std::unique_ptr<FormulaResolver> openResolver(MissingCharacterLog &log) const;
};

// What the conversion commands tell the user.
namespace conversionTexts {
inline const QString protectedFormulas = QStringLiteral("請回到原始文件或解除文件保護後，再轉換構字式");
inline const QString formulasTitle = QStringLiteral("構字式轉成字形");
inline const QString noDatabase = QStringLiteral("找不到主程式的字形資料庫 glyphkeep.mdb，無法轉換構字式");
inline const QString noCopy = QStringLiteral("無法建立轉換用的文件複本：%1");
inline const QString copyNamesTaken =
    QStringLiteral("這兩個名稱都已有不是這份文件複本的檔案或資料夾，請移走或改名其中之一：%1、%2");
inline const QString copyIsSource = QStringLiteral("複本的名稱就是這份文件本身，請先把文件改名");
inline const QString copyNotOpened = QStringLiteral("複本已存好，但辦公軟體無法開啟它");
inline const QString converting = QStringLiteral("構字式轉換中...");
inline const QString converted = QStringLiteral("構字式轉換完畢");
inline const QString left = QStringLiteral("構字式轉換完畢，%1 個構字式無法轉換");
inline const QString leftLogged = QStringLiteral("（其中 %1 個資料庫中沒有，已記入缺字記錄檔 usrglyf.txt）");
inline const QString stopped = QStringLiteral("文件已關閉，構字式轉換已停止");

// The status at the end of a run that left `count` formulas unconverted,
// `logged` of them in the missing-character log.
inline QString doneStatus(int count, int logged)
{
    if (count <= 0)
        return converted;
    return left.arg(count) + (logged > 0 ? leftLogged.arg(logged) : QString());
}
} // namespace conversionTexts
