// A store backend in memory that refuses saves on demand, so that tests can show what the store does with a
// save that could not be written (a full disk, a value over the size limits) and when space comes back.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/store/Store.h"

namespace testing_support {

class FailingBackend : public store::Backend {
public:
    // What the backend holds and how it answers; shared with the test, which changes it between saves.
    struct Disk {
        std::map<std::string, store::Value> records;         // what reached the "disk"
        bool full = false;                                   // refuse every save with Later
        std::size_t maxText = static_cast<std::size_t>(-1);  // longer text values are TooLarge
        std::size_t attempts = 0;                            // saves asked for, taken or not
    };

    // A backend over `disk`, which outlives it in the test.
    explicit FailingBackend(std::shared_ptr<Disk> disk) : disk_(std::move(disk)) {}

    std::map<std::string, store::Value> load() override { return disk_->records; }

    store::SaveResult save(const std::string& key, const store::Value& value) override {
        ++disk_->attempts;
        if (const auto* text = std::get_if<std::string>(&value); text && text->size() > disk_->maxText) {
            return store::SaveResult::TooLarge;
        }
        if (disk_->full) {
            return store::SaveResult::Later;
        }
        disk_->records.insert_or_assign(key, value);
        return store::SaveResult::Saved;
    }

private:
    std::shared_ptr<Disk> disk_;
};

}  // namespace testing_support
