// Names of files that sit beside another asset: a sheet's page, a font's pages, a particle texture. The
// companion is looked for in the folder where the first asset was actually found.
#pragma once

#include <string>
#include <string_view>

namespace media {

class AssetName {
public:
    // The folder (relative to the asset root, "" for the root) in which the asset `name` was found; the
    // folder part of `name` when it is not found.
    static std::string folderOf(std::string_view name);
    // `file` in the folder of `name` when it exists there, otherwise `file` as given (found through the
    // search folders).
    static std::string besideOf(std::string_view name, std::string_view file);
};

}  // namespace media
