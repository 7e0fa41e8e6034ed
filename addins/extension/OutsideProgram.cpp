#include "OutsideProgram.h"

#include "Uno.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace addinextension {

using office::libreoffice::ureBootstrap;

namespace {

// The office's environment with the bootstrap of its UNO runtime.
std::vector<std::string> childEnvironment()
{
    constexpr char bootstrapName[] = "URE_BOOTSTRAP=";
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, bootstrapName, sizeof bootstrapName - 1) != 0)
            variables.emplace_back(*variable);
    variables.push_back(std::string(bootstrapName) + ureBootstrap);
    return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::unique_ptr<OutsideProgram> OutsideProgram::start(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> argumentStrings{QFile::encodeName(program).toStdString()};
    for (const QString& argument : arguments)
        argumentStrings.push_back(argument.toStdString()); // the socket, a frame name, an item number
    std::vector<std::string> environmentStrings = childEnvironment();
    const std::vector<char*> argv = pointersTo(argumentStrings);
    const std::vector<char*> envp = pointersTo(environmentStrings);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return nullptr;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([pid, ended] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        *ended = true;
    }).detach();
    return std::unique_ptr<OutsideProgram>(new OutsideProgram(pid, std::move(ended)));
}

bool OutsideProgram::running() const
{
    return !*ended_;
}

void OutsideProgram::callToFront() const
{
    if (running())
        ::kill(pid_, SIGUSR1);
}

} // namespace addinextension
