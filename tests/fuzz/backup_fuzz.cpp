// Fuzz target: bytes as a records backup handed to the importer. It must refuse or accept without fault; a
// file it accepts holds only records the app keeps, and written out again it reads back as the same
// records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "content/RecordsBackup.h"
#include "tests/fuzz/QuietLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto checked = backup::read(bytes, "fuzz.json");
    if (const auto* refusal = std::get_if<backup::Refusal>(&checked)) {
        if (refusal->message.rfind("fuzz.json: ", 0) != 0)
            std::abort();  // a refusal names the file first
        return 0;
    }
    const backup::Backup& accepted = std::get<backup::Backup>(checked);
    for (const auto& [key, value] : accepted.records) {
        if (!backup::checkRecord(key, value).empty())
            std::abort();  // a record the app does not keep got in
    }
    std::size_t leftOut = 0;
    const std::string again = backup::write(accepted.records, host::LocalTime{0, 0}, &leftOut);
    auto reread = backup::read(again, "again.json");
    const auto* back = std::get_if<backup::Backup>(&reread);
    if (leftOut != 0 || back == nullptr || back->records != accepted.records)
        std::abort();  // what the app writes it must read back
    return 0;
}
