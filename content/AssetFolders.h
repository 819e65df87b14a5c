// The asset search folders, in the order the app appends them at start-up; every asset name is a bare file
// name found through this list.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 11> kAssetFolders = {
    "images", "link",  "sound", "fonts", "illust",          "checkImages",
    "data",   "anime", "time",  "util",  "utilities-images"};
