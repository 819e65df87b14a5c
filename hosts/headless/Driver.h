// Reads driver commands line by line and carries them out against the director, the store and the
// recorder; the first error ends the run with its exit status.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace headless {

class Driver {
public:
    // Exit statuses of a run.
    static constexpr int kOk = 0;
    static constexpr int kBadInput = 2;
    static constexpr int kNoMatch = 3;
    static constexpr int kCannotWrite = 4;
    // Sentinel returned by a command that asks to end the run normally.
    static constexpr int kQuit = -1;

    Driver(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Runs every command of `in` (named `source` in error lines); returns the exit status.
    int run(std::istream& in, const std::string& source);
    // Runs one line (numbered `lineNo`); returns kOk, kQuit or an error status (the error already printed).
    int execute(const std::string& line, int lineNo);

private:
    int fail(int status, const std::string& message);
    void stepFrames(long long n);
    int tapAt(float x, float y);
    int dump();
    int store();
    int events();
    int set(const std::string& key, const store::Value& value);
    int lifecycle(bool background);
    int screenshot(const std::string& file);
    int exportRecords(const std::string& file);
    int importRecords(const std::string& file);

    std::ostream& out_;
    std::ostream& err_;
    std::string source_ = "script";
    int line_ = 0;
};

}  // namespace headless
