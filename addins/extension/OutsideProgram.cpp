#include "OutsideProgram.h"

#include "Uno.h"

#include <osl/file.hxx>
#include <osl/process.h>

#include <vector>

namespace addinextension {

using office::libreoffice::toOUString;
using office::libreoffice::ureBootstrap;

bool startOutsideProgram(const QString& program, const QStringList& arguments)
{
    rtl::OUString image;
    if (osl::FileBase::getFileURLFromSystemPath(toOUString(program), image) != osl::FileBase::E_None)
        return false;
    std::vector<rtl::OUString> argumentStrings;
    for (const QString& argument : arguments)
        argumentStrings.push_back(toOUString(argument));
    std::vector<rtl_uString*> argumentList;
    for (const auto& argument : argumentStrings)
        argumentList.push_back(argument.pData);
    const rtl::OUString bootstrap = rtl::OUString::createFromAscii("URE_BOOTSTRAP=") + rtl::OUString::createFromAscii(ureBootstrap);
    rtl_uString* environment[] = {bootstrap.pData};
    oslProcess process = nullptr;
    const oslProcessError error =
        osl_executeProcess(image.pData, argumentList.data(), sal_uInt32(argumentList.size()), osl_Process_NORMAL, nullptr,
                           nullptr, environment, 1, &process);
    if (process)
        osl_freeProcessHandle(process);
    return error == osl_Process_E_None;
}

} // namespace addinextension
