// Finds and reads the app's assets: one asset root and an ordered list of search folders below it.
// Every asset name the app uses is resolved here, so that no name can reach outside the asset root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace files {

class FileUtils {
public:
    // The process-wide resolver the engine and the app share.
    static FileUtils& shared();

    // Sets the folder that holds the assets; search folders are relative to it. Clears the search folders.
    void setAssetRoot(std::string root);
    const std::string& assetRoot() const { return root_; }

    // Appends a folder (relative to the root) to the search list; a folder already listed is not added again.
    void addSearchPath(std::string_view folder);
    // The search folders in order; the root itself ("") is always searched first.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The absolute path of the first existing match of `name` (which may carry a folder part) in the root and
    // then in each search folder in order; empty when there is none or when `name` would leave the root.
    std::string fullPathFor(std::string_view name) const;
    bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }

    // The whole file; empty when it is missing or unreadable.
    std::string readText(std::string_view name) const;
    std::vector<unsigned char> readBytes(std::string_view name) const;

private:
    std::string root_;
    std::vector<std::string> searchPaths_{""};
};

}  // namespace files
