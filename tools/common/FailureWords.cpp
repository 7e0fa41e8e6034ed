/*
 * Chooses the text shown for a failed file. A stopped office gets its own text; otherwise the
 * table's text for the error number is used, or else a generic text carrying the number.
 */
#include "FailureWords.h"

#include "EngineError.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const std::array<std::pair<int, QStringView>, 4> wordsByNumber = {{
    {429, u"無法啟動 LibreOffice"},
    {440, u"LibreOffice 無法讀取或存檔這份文件，文件可能已損壞"},
    {53, u"找不到檔案"},
    {75, u"無法讀寫檔案，請檢查檔案和目錄的權限"},
}};

} // namespace

QString failureInWords(const dao::EngineError &error, bool officeStopped)
{
    if (officeStopped)
        return u"LibreOffice 在處理這份文件時停止了，文件可能已損壞"_s;
    for (const auto &[number, words] : wordsByNumber)
        if (error.Number() == number)
            return words.toString();
    return u"發生錯誤 "_s + QString::number(error.Number());
}
