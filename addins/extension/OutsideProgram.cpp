#include "OutsideProgram.h"

#include "Uno.h"

#include <osl/file.hxx>
#include <osl/process.h>

#include <csignal>
#include <vector>

namespace addinextension {

using office::libreoffice::toOUString;
using office::libreoffice::ureBootstrap;

std::unique_ptr<OutsideProgram> OutsideProgram::start(const QString& program, const QStringList& arguments)
{
    rtl::OUString image;
    if (osl::FileBase::getFileURLFromSystemPath(toOUString(program), image) != osl::FileBase::E_None)
        return nullptr;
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
    if (error != osl_Process_E_None) {
        if (process)
            osl_freeProcessHandle(process);
        return nullptr;
    }
    return std::unique_ptr<OutsideProgram>(new OutsideProgram(process));
}

OutsideProgram::~OutsideProgram()
{
    osl_freeProcessHandle(process_);
}

bool OutsideProgram::running() const
{
    const TimeValue now{0, 0};
    return osl_joinProcessWithTimeout(process_, &now) == osl_Process_E_TimedOut;
}

void OutsideProgram::callToFront() const
{
    oslProcessInfo info;
    info.Size = sizeof(info);
    if (running() && osl_getProcessInfo(process_, osl_Process_IDENTIFIER, &info) == osl_Process_E_None)
        ::kill(pid_t(info.Ident), SIGUSR1);
}

} // namespace addinextension
