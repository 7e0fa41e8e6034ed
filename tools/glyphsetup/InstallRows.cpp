/*
 * Builds the installer's row table once, as a function-local static, and returns it by reference.
 * Every caller therefore sees the same five rows, in the order of installRows::Index.
 */
#include "InstallRows.h"

using namespace Qt::StringLiterals;

namespace installRows {

const std::array<InstallRow, Count> &rows()
{
    // The rows must stay in the order of the Index enum, because callers index this array by Eudc,
    // Cangjie and so on. Only the EUDC row has an empty layout, and Form_Load never tests it
    // against the installed layouts.
    static const std::array<InstallRow, Count> table = {{
        {u"外字"_s, u"外字"_s, {}, u"EUDC\\950"_s, u"SystemDefaultEUDCFont"_s, u"/Gkpeudc.tte"_s,
         u"外字檔(*.tte)|*.tte|所有檔案(*.*)|*.*"_s, u"*.tte"_s},
        {u"倉頡"_s, u"倉頡"_s, u"E0020404"_s, u"Software\\Microsoft\\Windows\\CurrentVersion\\CHAJEI"_s,
         u"User Dictionary"_s, u"/Gkpeudcj.tbl"_s, u"輸入法(*.tbl)|*.tbl|所有檔案(*.*)|*.*"_s, u"*.tbl"_s},
        {u"注音"_s, u"注音"_s, u"E0010404"_s, u"Software\\Microsoft\\Windows\\CurrentVersion\\PHON"_s,
         u"User Dictionary"_s, u"/Gkpeudpn.tbl"_s, u"輸入法(*.tbl)|*.tbl|所有檔案(*.*)|*.*"_s, u"*.tbl"_s},
        {u"新倉頡"_s, u"微軟新倉頡"_s, u"E0090404"_s, u"Software\\Microsoft\\Windows\\CurrentVersion\\CINTLGNT"_s,
         u"Eudc Dictionary"_s, u"/cGkpc.tab"_s, u"輸入法(*.tab)|*.tab|所有檔案(*.*)|*.*"_s, u"*.tab"_s},
        {u"新注音"_s, u"微軟新注音"_s, u"E0080404"_s, u"Software\\Microsoft\\Windows\\CurrentVersion\\TINTLGNT"_s,
         u"Eudc Dictionary"_s, u"/tGkpc.tab"_s, u"輸入法(*.tab)|*.tab|所有檔案(*.*)|*.*"_s, u"*.tab"_s},
    }};
    return table;
}

} // namespace installRows
