// An opener that starts a program with the address as its single argument, without any shell in between
// (for a desktop host: the system's "open this address" command).
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace host {

class ProgramOpener {
public:
    // `program` is looked up on PATH when it has no slash.
    explicit ProgramOpener(std::string program) : program_(std::move(program)) {}
    // Collects the children that have ended; those still running are left to finish on their own.
    ~ProgramOpener();
    ProgramOpener(const ProgramOpener&) = delete;
    ProgramOpener& operator=(const ProgramOpener&) = delete;

    // Starts `program url` and returns at once; false (and a log line) when it cannot be started.
    bool open(const std::string& url);

private:
    void reapFinished();
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace host
