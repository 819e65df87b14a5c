// Resolution of companion files through the asset resolver.
#include "platform/media/AssetName.h"

#include "platform/files/FileUtils.h"

namespace media {

// Places a companion file next to an asset by turning the asset's resolved path back into one
// relative to the asset root and cutting it at the last slash.
std::string AssetName::folderOf(std::string_view name) {
    const files::FileUtils& fs = files::FileUtils::shared();
    std::string full = fs.fullPathFor(name);
    // A root of "/" becomes "" so that the prefix below is "/" and not "//". With root "/data",
    // the path "/data/ui/a.fnt" becomes "ui/a.fnt" and the folder "ui".
    std::string root = fs.assetRoot() == "/" ? "" : fs.assetRoot();
    std::string relative =
        !full.empty() && full.rfind(root + "/", 0) == 0 ? full.substr(root.size() + 1) : std::string(name);
    std::size_t slash = relative.find_last_of('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

std::string AssetName::besideOf(std::string_view name, std::string_view file) {
    std::string folder = folderOf(name);
    if (folder.empty())
        return std::string(file);
    std::string candidate = folder + "/" + std::string(file);
    return files::FileUtils::shared().exists(candidate) ? candidate : std::string(file);
}

}  // namespace media
