// Fuzz target: bytes as a record file, opened by the journal backend as the app opens its records (repair,
// setting aside, compaction), then one save: a second open must give every record of the first and the save.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"
#include "tests/fuzz/QuietLog.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the run, on a memory file system where there is one (saves sync the disk).
class Folder {
public:
    Folder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "lumora-fuzz-journal-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Empties the folder and writes `bytes` as the journal.
    void reset(const std::uint8_t* bytes, std::size_t size) const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec))
            fs::remove_all(entry.path(), ec);
        std::ofstream(fs::path(path_) / store::JournalBackend::kFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Record for record the same, a float by its bits (a NaN read back is the NaN that was written).
bool same(const std::map<std::string, store::Value>& a, const std::map<std::string, store::Value>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first || x.second.index() != y.second.index())
            return false;
        if (const float* f = std::get_if<float>(&x.second))
            return std::memcmp(f, &std::get<float>(y.second), sizeof(float)) == 0;
        return x.second == y.second;
    });
}

Folder& folder() {
    static Folder f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folder& f = folder();
    f.reset(data, size);
    std::map<std::string, store::Value> first;
    {
        auto backend = store::makeJournalBackend(f.path());
        first = backend->load();
        backend->save("fuzz.saved", store::Value(std::int32_t{7}));
    }
    auto again = store::makeJournalBackend(f.path())->load();
    first["fuzz.saved"] = std::int32_t{7};
    if (!same(again, first))
        std::abort();  // a record read once, or saved, was lost
    return 0;
}
