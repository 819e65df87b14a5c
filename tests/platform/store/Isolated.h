// Running a store scenario in a child process, for what must not leak into the test program: a mount table
// of its own, a lower open-file limit, another user. The child reports one line of text back.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Runs `scenario` in a forked child and returns the text it returned, or "the child failed" when it did not
// end normally. A scenario that cannot set itself up here returns "skip: WHY".
template <typename Scenario>
std::string inChild(Scenario scenario) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return "skip: no pipe";
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string report = scenario();
        ssize_t sent = ::write(ends[1], report.data(), report.size());
        ::_exit(sent == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string report;
    char chunk[256];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) {
        report.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "the child failed";
}

// Stops mounts made below `path` from reaching other mount namespaces: the tree from "/" on, or under a
// chroot, where "/" need not be a mount point, from the nearest mount point above `path`.
inline bool makePrivate(const std::string& path) {
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
        return true;
    }
    std::filesystem::path at = path;
    struct stat here {};
    if (::stat(at.c_str(), &here) != 0) {
        return false;
    }
    for (struct stat up{};
         at.has_relative_path() && ::stat(at.parent_path().c_str(), &up) == 0 && up.st_dev == here.st_dev;) {
        at = at.parent_path();
    }
    return ::mount("none", at.c_str(), nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace testing_support
