// Asset name resolution under one root: names and folders are checked lexically so that none can step
// outside the root, then tried in the root and in each search folder in order.
#include "platform/files/FileUtils.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/host/Log.h"

namespace files {

namespace {

// A relative path made of plain components: no leading "/", no "..", no empty name, no NUL. "." and
// repeated slashes are harmless.
bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string trimSlashes(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetRoot(std::string root) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(root.empty() ? "." : root, error);
    root_ = error ? root : trimSlashes(absolute.lexically_normal().string());
    if (root_.empty()) {
        root_ = "/";
    }
    searchPaths_.assign(1, "");
}

void FileUtils::addSearchPath(std::string_view folder) {
    std::string clean = trimSlashes(folder);
    if (clean.empty()) {
        return;  // the root, always searched first
    }
    if (!staysInside(clean)) {
        host::log(host::LogLevel::Warn, "files", "search folder outside the asset root ignored: " + clean);
        return;
    }
    for (const std::string& existing : searchPaths_) {
        if (existing == clean) {
            return;
        }
    }
    searchPaths_.push_back(std::move(clean));
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    if (root_.empty()) {
        return {};
    }
    if (!staysInside(name)) {
        host::log(host::LogLevel::Warn, "files",
                  "asset name outside the asset root refused: " + std::string(name));
        return {};
    }
    std::string base = root_ == "/" ? "" : root_;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = base;
        candidate += '/';
        if (!folder.empty()) {
            candidate += folder;
            candidate += '/';
        }
        candidate += name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::readText(std::string_view name) const {
    std::vector<unsigned char> bytes = readBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<unsigned char> FileUtils::readBytes(std::string_view name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    // One read of the whole file, sized from its end position.
    const std::streamoff size = in.tellg();
    if (size <= 0) {
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return {};
    }
    return bytes;
}

}  // namespace files
