// A child process saves records as fast as it can and reports each save that returned; it is killed with
// SIGKILL at a random point, and every reported save must be read back. The journal is compacted often, so
// kills also land inside compactions, and each trial continues on the journal the last kill left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "platform/host/Log.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"
#include "tests/platform/store/TempDir.h"

namespace {

constexpr std::uint64_t kKeys = 37;
constexpr std::uint64_t kTrialSpan = 1'000'000;  // indices of trial t start at t * kTrialSpan
const store::JournalOptions kOptions{8 * 1024, 2};

std::string keyOf(std::uint64_t i) {
    return "k" + std::to_string(i % kKeys);
}
// Values of varying length, so that writes and kills fall at every kind of boundary.
std::string valueOf(std::uint64_t i) {
    return std::to_string(i) + ":" + std::string(i % 61, static_cast<char>('a' + i % 26));
}

// The child: saves index after index and reports each one after set has returned. Never returns.
[[noreturn]] void saveUntilKilled(const std::string& folder, std::uint64_t first, int report) {
    store::Store saves;
    saves.open(std::make_unique<store::JournalBackend>(folder, kOptions));
    for (std::uint64_t i = first; i < first + kTrialSpan; ++i) {
        saves.setString(keyOf(i), valueOf(i));
        if (::write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            break;
        }
    }
    ::_exit(0);
}

TEST(StoreCrash, EverySaveReportedBeforeAKillIsKept) {
    host::setLogToStderr(false);
    testing_support::TempDir dir;
    std::mt19937_64 random(20240611);
    std::vector<std::uint64_t> floor(kKeys, 0);  // per key: the lowest index its value may have
    std::vector<bool> present(kKeys, false);
    constexpr int kTrials = 200;
    for (int trial = 1; trial <= kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::uint64_t first = static_cast<std::uint64_t>(trial) * kTrialSpan;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveUntilKilled(dir.path(), first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        // Let a random number of saves through, then kill at a random moment within the next one.
        std::uint64_t wanted = random() % 400;
        std::uint64_t last = 0;
        bool any = false;
        for (std::uint64_t seen = 0; seen < wanted; ++seen) {
            if (::read(pipeEnds[0], &last, sizeof last) != static_cast<ssize_t>(sizeof last)) {
                break;
            }
            any = true;
        }
        for (std::uint64_t spin = random() % 20000; spin > 0; --spin) {
            asm volatile("");
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        // Reports already in the pipe were made before the kill: they count too.
        std::uint64_t more = 0;
        while (::read(pipeEnds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) {
            last = more;
            any = true;
        }
        ::close(pipeEnds[0]);
        if (any) {
            for (std::uint64_t i = last >= first + kKeys ? last - kKeys + 1 : first; i <= last; ++i) {
                floor[i % kKeys] = i;
                present[i % kKeys] = true;
            }
        }

        store::JournalBackend reader(dir.path(), kOptions);
        std::map<std::string, store::Value> records = reader.load();
        for (std::uint64_t k = 0; k < kKeys; ++k) {
            auto it = records.find(keyOf(k));
            if (!present[k]) {
                continue;
            }
            ASSERT_NE(it, records.end()) << "lost key " << keyOf(k);
            const std::string& text = std::get<std::string>(it->second);
            std::uint64_t index = std::stoull(text);
            ASSERT_EQ(text, valueOf(index)) << "garbled value";
            ASSERT_EQ(index % kKeys, k);
            ASSERT_GE(index, floor[k]) << "lost a reported save of " << keyOf(k);
            ASSERT_LT(index, first + kTrialSpan);
            floor[k] = index;  // what this open found is what the next trial starts from
        }
        ASSERT_LE(records.size(), kKeys);
    }
    host::setLogToStderr(true);
}

}  // namespace
