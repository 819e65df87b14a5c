// Starts the opener program through posix_spawnp with an argument vector: the address is one argument,
// never parsed by a shell.
#include "platform/host/ProgramOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/host/Log.h"

extern char** environ;

namespace host {

ProgramOpener::~ProgramOpener() {
    reapFinished();
}

void ProgramOpener::reapFinished() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool ProgramOpener::open(const std::string& url) {
    reapFinished();
    // "--" would be safer still, but not every opener accepts it; UrlOpener only passes addresses that
    // start with a scheme letter, so none can look like an option.
    std::vector<char*> argv{const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        log(LogLevel::Error, "url", "cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace host
