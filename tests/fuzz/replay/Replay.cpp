// The replay driver that fuzz targets link outside the fuzz build: each file named, and each file below each
// folder named, is passed once to LLVMFuzzerTestOneInput, as libFuzzer would pass a corpus entry. A fault
// shows as the sanitizer's report or a crash; the run ends with the count of inputs replayed.
// Usage: fuzz_NAME [--suffix .EXT|-] [--max-bytes N] PATH...   (missing paths are skipped)
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

bool wanted(const fs::path& file, const std::string& suffix, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > maxBytes)
        return false;
    const std::string name = file.filename().string();
    return suffix == "-" || suffix.empty() ||
           (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::string suffix = "-";
    std::uintmax_t maxBytes = UINTMAX_MAX;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--suffix" || arg == "--max-bytes") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--suffix")
                suffix = value;
            else
                maxBytes = std::strtoumax(value.c_str(), nullptr, 10);
            continue;
        }
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, ec)) {
                if (wanted(entry.path(), suffix, maxBytes))
                    files.push_back(entry.path());
            }
        } else if (fs::exists(arg, ec)) {
            files.emplace_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
