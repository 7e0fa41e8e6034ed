#include "OutsideProgram.h"

#include "Uno.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace addinextension {

using office::libreoffice::ureBootstrap;

struct OutsideProgram::State {
    std::mutex mutex;
    int socket; // the office's end; closed by the reading thread once the program ended
    bool ended = false;
    bool busy = false;
    // Of the unanswered request.
    std::shared_ptr<void> hold;
    std::function<void()> unanswered;

    explicit State(int socket) : socket(socket) {}

    // The request answered, or the program ended: when that left the request
    // unanswered, its call comes; then its hold goes, outside the lock.
    void answered(bool programEnded)
    {
        std::shared_ptr<void> released;
        std::function<void()> left;
        {
            std::lock_guard lock(mutex);
            if (programEnded && busy)
                left.swap(unanswered);
            unanswered = nullptr;
            busy = false;
            released.swap(hold);
            if (programEnded) {
                ended = true;
                ::close(socket);
            }
        }
        if (left)
            left();
    }
};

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

// Spawns the program with `input` as its standard input; -1 when it cannot.
pid_t spawn(const QString& program, const QStringList& arguments, int input)
{
    std::vector<std::string> argumentStrings{QFile::encodeName(program).toStdString()};
    for (const QString& argument : arguments)
        argumentStrings.push_back(argument.toStdString());
    std::vector<std::string> environmentStrings = childEnvironment();
    const std::vector<char*> argv = pointersTo(argumentStrings);
    const std::vector<char*> envp = pointersTo(environmentStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : -1;
}

// Reads the program's answers, one line each, until its end; then collects it.
void readAnswers(pid_t pid, std::shared_ptr<OutsideProgram::State> state)
{
    char buffer[256];
    for (ssize_t got; (got = ::recv(state->socket, buffer, sizeof buffer, 0)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        for (ssize_t i = 0; i < got; ++i)
            if (buffer[i] == '\n')
                state->answered(false);
    }
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    state->answered(true);
}

} // namespace

std::unique_ptr<OutsideProgram> OutsideProgram::start(const QString& program, const QStringList& arguments)
{
    // Close-on-exec: no other child of the office keeps the program's input open.
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return nullptr;
    const pid_t pid = spawn(program, arguments, sockets[1]);
    ::close(sockets[1]);
    if (pid < 0) {
        ::close(sockets[0]);
        return nullptr;
    }
    auto state = std::make_shared<State>(sockets[0]);
    std::thread(readAnswers, pid, state).detach();
    return std::unique_ptr<OutsideProgram>(new OutsideProgram(pid, std::move(state)));
}

OutsideProgram::~OutsideProgram()
{
    // The program sees its input end, finishes what it does and ends.
    std::lock_guard lock(state_->mutex);
    if (!state_->ended)
        ::shutdown(state_->socket, SHUT_WR);
}

bool OutsideProgram::running() const
{
    std::lock_guard lock(state_->mutex);
    return !state_->ended;
}

bool OutsideProgram::busy() const
{
    std::lock_guard lock(state_->mutex);
    return state_->busy;
}

bool OutsideProgram::request(const QByteArray& line, std::shared_ptr<void> hold, std::function<void()> unanswered)
{
    const QByteArray sent = line + '\n';
    std::lock_guard lock(state_->mutex);
    if (state_->ended || state_->busy)
        return false;
    // No SIGPIPE for the office when the program has just ended.
    if (::send(state_->socket, sent.constData(), size_t(sent.size()), MSG_NOSIGNAL) != ssize_t(sent.size()))
        return false;
    state_->busy = true;
    state_->hold = std::move(hold);
    state_->unanswered = std::move(unanswered);
    return true;
}

void OutsideProgram::callToFront() const
{
    if (running())
        ::kill(pid_, SIGUSR1);
}

} // namespace addinextension
