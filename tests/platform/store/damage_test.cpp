// A small journal damaged at every offset, by truncation and by flipping each bit: opening never fails,
// keeps exactly the records before the damage, leaves a journal that takes new saves, and keeps a copy of
// any file it had to cut for a reason other than an interrupted last write.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/JournalFormat.h"
#include "tests/platform/store/TempDir.h"

namespace {

using testing_support::TempDir;
using Records = std::map<std::string, store::Value>;

class JournalDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::setLogToStderr(false);
        TempDir source;
        {
            store::JournalBackend backend(source.path());
            backend.load();
            for (const auto& [key, value] : writes_) {
                backend.save(key, value);
            }
        }
        image_ = source.read(store::JournalBackend::kFileName);
        std::size_t end = store::journal::kHeader.size();
        for (const auto& [key, value] : writes_) {
            end += store::journal::encodedSize(key, value);
            recordEnds_.push_back(end);
        }
        ASSERT_EQ(end, image_.size());
    }
    void TearDown() override {
        host::setLogToStderr(true);
        host::Recorder::shared().take();
    }

    // The records a reader must keep when the first damaged byte is at `offset`.
    Records expectedBefore(std::size_t offset) const {
        Records kept;
        for (std::size_t i = 0; i < writes_.size() && recordEnds_[i] <= offset; ++i) {
            kept.insert_or_assign(writes_[i].first, writes_[i].second);
        }
        return kept;
    }

    // Opens `bytes` as a journal, checks what it keeps, then that a save after the repair survives.
    void checkOpen(const std::string& bytes, std::size_t firstDamaged, bool expectCopy) {
        TempDir dir;
        dir.write(store::JournalBackend::kFileName, bytes);
        Records expected = expectedBefore(firstDamaged);
        {
            store::JournalBackend backend(dir.path());
            ASSERT_EQ(backend.load(), expected);
            backend.save("after", std::int32_t{7});
        }
        expected["after"] = std::int32_t{7};
        store::JournalBackend again(dir.path());
        ASSERT_EQ(again.load(), expected);
        std::string copy = dir.read(std::string(store::JournalBackend::kFileName) + ".bad-1");
        if (expectCopy) {
            ASSERT_EQ(copy, bytes);
        } else {
            ASSERT_TRUE(copy.empty());
        }
    }

    const std::vector<std::pair<std::string, store::Value>> writes_{
        {"check1_23", true},      {"checkCount1_23", std::int32_t{3}},
        {"subjectScore1", 62.5f}, {"note", std::string("ab=c")},
        {"check1_23", false},     {"empty", std::string()},
    };
    std::string image_;
    std::vector<std::size_t> recordEnds_;
};

TEST_F(JournalDamageTest, TruncatedAtEveryLength) {
    const std::size_t header = store::journal::kHeader.size();
    for (std::size_t length = 0; length <= image_.size(); ++length) {
        SCOPED_TRACE(length);
        // A header cut short is not a record file: set aside whole. A record cut short is an interrupted
        // write: dropped without a copy.
        bool foreign = length > 0 && length < header;
        checkOpen(image_.substr(0, length), length, foreign);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(JournalDamageTest, EveryBitFlipped) {
    const std::size_t header = store::journal::kHeader.size();
    for (std::size_t offset = 0; offset < image_.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " bit " + std::to_string(bit));
            std::string damaged = image_;
            damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
            std::size_t recordStart = header;
            for (std::size_t end : recordEnds_) {
                if (end > offset) {
                    break;
                }
                recordStart = end;
            }
            // A flipped length that points past the end reads like an interrupted write; every other
            // flip is damage, and the original is kept beside the repaired journal.
            bool lengthField = offset >= header && offset < recordStart + 4;
            store::journal::ScanResult scanned = store::journal::scan(damaged);
            bool torn = lengthField && scanned.status == store::journal::ScanStatus::Torn;
            checkOpen(damaged, offset < header ? 0 : offset, !torn);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

}  // namespace
