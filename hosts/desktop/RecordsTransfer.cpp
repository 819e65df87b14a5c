// Where the desktop puts exported records, how it takes files in, and the command-line transfer.
#include "hosts/desktop/RecordsTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "content/RecordsBackup.h"
#include "hosts/desktop/DesktopOptions.h"
#include "platform/host/Log.h"
#include "platform/host/WallClock.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"

namespace desktop {

namespace {

// Saves exported records into the user's documents folder and runs the command-line export and
// import. installFileExchange connects the app's file exchange to saveInto, with documentsFolder
// looked up anew at each export. recordsCommandMain needs no window: it checks its arguments,
// opens the shared store on the data folder, moves records to or from the named file and closes
// the store. saveInto steps around names already taken, while the command-line export replaces the
// file it is given.
bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// The documents folder as `xdg-user-dir` prints it (a fixed command: nothing from outside goes into it).
std::string fromXdgUserDir() {
    // If the command is missing, its complaint is discarded and the text stays empty; isFolder
    // rejects that, and documentsFolder goes on to its next candidate.
    FILE* pipe = ::popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r");
    if (pipe == nullptr)
        return {};
    char buf[4096];
    std::string out;
    while (std::fgets(buf, sizeof buf, pipe) != nullptr)
        out += buf;
    ::pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// XDG_DOCUMENTS_DIR="$HOME/..." or "/..." in user-dirs.dirs.
std::string fromUserDirsFile(const std::string& home) {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
        config = home.empty() ? "" : home + "/.config";
    if (config.empty())
        return {};
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The size test keeps the prefix's own quote from passing as the closing one: a line
        // holding just the 19 characters of the prefix is skipped.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"')
            continue;
        // A quoted $HOME/Docs comes out here without its quotes; with a home of /home/u the next
        // step makes it /home/u/Docs.
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        return value;
    }
    return {};
}

// The number goes before the last dot: records.json with 2 becomes records-2.json, and a name
// without a dot gets it at the end.
std::string withSuffix(const std::string& name, int n) {
    if (n < 2)
        return name;
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + "-" + std::to_string(n)
                                    : name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
}

std::string readError(const host::IncomingFile& file) {
    return file.name + ": cannot be read (" + file.error + ")";
}

}  // namespace

std::string documentsFolder() {
    const std::string home = env("HOME");
    // All three candidates are worked out before the loop starts, so the command runs on every
    // call. The first that is an existing absolute folder wins; if none is, saveInto turns the
    // empty result into an error.
    for (const std::string& candidate : {fromXdgUserDir(), fromUserDirsFile(home), home}) {
        if (isFolder(candidate))
            return candidate;
    }
    return {};
}

host::ExportOutcome saveInto(const std::string& folder, const std::string& name, const std::string& bytes) {
    if (folder.empty())
        return {false, {}, "no folder to write into (HOME is not set)"};
    for (int n = 1; n < 1000; ++n) {
        const std::string path = folder + "/" + withSuffix(name, n);
        // O_EXCL makes the check for the name and the creation one step, so an existing file is
        // not overwritten even if another program creates it at that moment. A taken name leads to
        // the next number, up to 999; other errors end the search.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return {false, {}, "cannot create " + path + ": " + std::strerror(errno)};
        std::size_t done = 0;
        bool ok = true;
        while (ok && done < bytes.size()) {
            // A write may take only part of the bytes, so done marks where the next one starts; a
            // call interrupted by a signal is repeated.
            ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += ok ? static_cast<std::size_t>(w) : 0;
        }
        ok = ok && ::fsync(fd) == 0;
        // The message is built before close and unlink, since either can change errno.
        std::string error = ok ? "" : "cannot write " + path + ": " + std::strerror(errno);
        ::close(fd);
        // A partly written file is removed, so it cannot be mistaken for a whole export.
        if (!ok) {
            ::unlink(path.c_str());
            return {false, {}, error};
        }
        return {true, path, {}};
    }
    return {false, {}, "too many files named " + name + " in " + folder};
}

void installFileExchange() {
    auto& exchange = host::FileExchange::shared();
    exchange.setExporter([](const std::string& name, const std::string& bytes) {
        return saveInto(documentsFolder(), name, bytes);
    });
    // The picker opens no dialog; it returns a message asking the user to drop the file onto this
    // window, and DesktopWindow lists dropped paths in its Events.
    exchange.setPicker([] { return std::string("読み込む記録のファイルを\nこのウインドウにドロップしてください"); });
}

// Returns 0 when the transfer is done, 1 when the file was read but refused as a backup, and 2 for
// bad usage or a failed read, write or import.
int recordsCommandMain(const std::vector<std::string>& args) {
    const char* usage = "usage: lumora --export-records FILE | --import-records FILE [--data-dir DIR]\n";
    std::string mode, file;
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--export-records" || a == "--import-records" || a == "--data-dir") && i + 1 < args.size()) {
            (a == "--data-dir" ? options.dataDir : file) = args[++i];
            // a still refers to the option, not its value, although i has moved on. A second mode
            // is refused, even the same one repeated.
            if (a != "--data-dir") {
                if (!mode.empty()) {
                    std::cerr << usage;
                    return 2;
                }
                mode = a;
            }
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (mode.empty() || file.empty()) {
        std::cerr << usage;
        return 2;
    }
    const std::string folder = options.dataFolder();
    if (folder.empty()) {
        std::cerr << "lumora: no folder for the records (set HOME or XDG_DATA_HOME, or pass --data-dir)\n";
        return 2;
    }
    host::setLogToStderr(false);
    auto& records = store::Store::shared();
    // The store must be open before exportStore and importIntoStore run, as neither is handed one.
    records.open(store::makeJournalBackend(folder));
    int status = 0;
    if (mode == "--export-records") {
        backup::Export made = backup::exportStore(host::WallClock::shared().now());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << made.bytes;
        // Closing flushes the buffered bytes, so the stream is tested only afterwards; a write
        // that fails at the flush would otherwise go unnoticed.
        out.close();
        if (!out) {
            std::cerr << "lumora: cannot write " << file << "\n";
            status = 2;
        } else {
            std::cout << file << ": " << made.records << " records exported from " << folder << "\n";
        }
    } else {
        host::IncomingFile in = host::readIncoming(file);
        // An unreadable file is not parsed. The blank Refusal only fills the variant, and in.error
        // is tested first below so that it is never printed.
        auto checked = in.error.empty() ? backup::read(in.bytes, file)
                                        : std::variant<backup::Backup, backup::Refusal>(backup::Refusal{});
        if (!in.error.empty()) {
            std::cerr << readError(in) << "\n";
            status = 2;
        } else if (const auto* refusal = std::get_if<backup::Refusal>(&checked)) {
            std::cerr << refusal->message << "\n";
            status = 1;
        } else {
            const auto& made = std::get<backup::Backup>(checked);
            backup::Applied applied = backup::importIntoStore(made);
            if (!applied.ok) {
                std::cerr << file << ": " << applied.error << "\n";
                status = 2;
            } else {
                std::cout << file << ": " << applied.records << " records imported into " << folder
                          << " (made " << made.exportedAt << "); the replaced ones are kept as "
                          << folder << "/" << store::JournalBackend::kKeptName << "\n";
            }
        }
    }
    // Every path that opened the store ends here, failures included; the early returns above all
    // come before open.
    records.close();
    return status;
}

}  // namespace desktop
