// Files the learner carries between devices: the app hands the host bytes to save under a name where the
// learner finds them, and asks it to let the learner pick a file; picked and dropped files arrive here and
// wait for the screen that takes them. The host installs how it saves and picks; a host that installs
// nothing (the headless one) records each request as an event.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace host {

// What became of an export.
struct ExportOutcome {
    bool saved = false;
    std::string where;  // saved: where the learner finds the file (a path, or the browser's downloads)
    std::string error;  // not saved: why, in one line
};

// A file the learner picked or dropped, read by the host.
struct IncomingFile {
    std::string name;   // the file's name as the learner knows it (a path on the desktop)
    std::string bytes;  // its contents, at most the reader's limit plus one byte (see kReadLimit)
    std::string error;  // not empty when the file could not be read; then bytes is empty
};

class FileExchange {
public:
    // Hosts read at most this many bytes of an incoming file: one more than any file the app takes, so that
    // an oversized file is known as such without reading it whole.
    static constexpr std::size_t kReadLimit = (1u << 20) + 1;

    using Exporter = std::function<ExportOutcome(const std::string& name, const std::string& bytes)>;
    // Opens the host's file picker, or returns a line for the learner saying how to hand the app a file
    // where the host has no picker (a desktop window takes dropped files).
    using Picker = std::function<std::string()>;

    // The process-wide exchange the screens call.
    static FileExchange& shared();

    // Installs the host's way of saving and of picking (empty: requests are only recorded).
    void setExporter(Exporter exporter) { exporter_ = std::move(exporter); }
    void setPicker(Picker picker) { picker_ = std::move(picker); }

    // Records a "file-export" event (name, bytes), then saves through the host's exporter. Without one the
    // request counts as saved, under its name.
    ExportOutcome exportFile(const std::string& name, const std::string& bytes);
    // Records a "file-pick" event, then asks the host's picker; the file arrives later through deliver().
    // Returns the picker's line for the learner (empty when a picker opened, or without a picker).
    std::string pickFile();

    // Hosts: a file the learner picked or dropped. Only the newest waits; an older one not yet taken is
    // dropped.
    void deliver(IncomingFile file);
    // The waiting file, taken (nothing when none waits).
    std::optional<IncomingFile> takeIncoming();
    bool hasIncoming() const { return incoming_.has_value(); }

private:
    Exporter exporter_;
    Picker picker_;
    std::optional<IncomingFile> incoming_;
};

// Reads at most FileExchange::kReadLimit bytes of the regular file at `path` as an incoming file named
// `path`; a missing, unreadable or non-regular file gives one with its error set.
IncomingFile readIncoming(const std::string& path);

}  // namespace host
