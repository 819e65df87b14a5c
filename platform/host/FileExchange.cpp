// The exchange of carried files between the app and its host.
#include "platform/host/FileExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/host/Recorder.h"

namespace host {

// Carries file bytes both ways between the app and its host through one shared object. Export and
// pick requests are recorded first, then passed to the installed callback if there is one.
// Incoming files go the other way: deliver() parks one in a single slot and takeIncoming() empties
// it.
FileExchange& FileExchange::shared() {
    static FileExchange exchange;
    return exchange;
}

ExportOutcome FileExchange::exportFile(const std::string& name, const std::string& bytes) {
    Recorder::shared().record("file-export",
                              {{"name", name}, {"bytes", static_cast<std::int64_t>(bytes.size())}});
    if (!exporter_)
        return {true, name, {}};
    return exporter_(name, bytes);
}

std::string FileExchange::pickFile() {
    Recorder::shared().record("file-pick", {});
    return picker_ ? picker_() : std::string();
}

void FileExchange::deliver(IncomingFile file) {
    Recorder::shared().record("file-incoming",
                              {{"name", file.name}, {"bytes", static_cast<std::int64_t>(file.bytes.size())}});
    incoming_ = std::move(file);
}

std::optional<IncomingFile> FileExchange::takeIncoming() {
    std::optional<IncomingFile> out = std::move(incoming_);
    // Moving from an optional leaves it engaged, so without this reset hasIncoming() would stay
    // true and the next take would return a moved-from file.
    incoming_.reset();
    return out;
}

IncomingFile readIncoming(const std::string& path) {
    IncomingFile file;
    file.name = path;
    // Without blocking, and only a regular file: a named pipe or a device would never end.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.error = std::strerror(errno);
        return file;
    }
    struct stat info {};
    // Testing the open descriptor, not the path, ensures that the file checked is the one read
    // below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.error = "not a regular file";
        ::close(fd);
        return file;
    }
    char chunk[1 << 16];
    while (file.bytes.size() < FileExchange::kReadLimit) {
        // The limit is 1048577 bytes, so after sixteen full chunks of 65536 only 1 byte is
        // requested.
        std::size_t want = std::min(sizeof chunk, FileExchange::kReadLimit - file.bytes.size());
        ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = std::strerror(errno);
            // Earlier chunks may already be stored; a partial file must not accompany an error.
            file.bytes.clear();
            break;
        }
        if (n == 0)
            break;
        file.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return file;
}

}  // namespace host
