// Journals damaged at every offset, by truncation, by flipped bits and by bytes set to 0xFF: opening never
// fails, keeps every record the damage did not touch (those after it too), leaves a journal that takes new
// saves, and keeps the original aside before any repair that drops bytes. The sweep over a journal of a few
// hundred records prints its figures as "figure:" lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/JournalFormat.h"
#include "tests/platform/store/TempDir.h"

namespace {

using testing_support::TempDir;
using Records = std::map<std::string, store::Value>;
using Write = std::pair<std::string, store::Value>;

const std::string kJournal = store::JournalBackend::kFileName;
const std::string kFirstCopy = kJournal + ".bad-1";
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A journal as the backend writes it, and where each of its records lies.
struct Journal {
    explicit Journal(std::vector<Write> w) : writes(std::move(w)) {
        TempDir source;
        {
            store::JournalBackend backend(source.path());
            backend.load();
            for (const auto& [key, value] : writes) {
                EXPECT_EQ(backend.save(key, value), store::SaveResult::Saved);
            }
        }
        image = source.read(kJournal);
        std::size_t end = store::journal::kHeader.size();
        for (const auto& [key, value] : writes) {
            end += store::journal::encodedSize(key, value);
            ends.push_back(end);
        }
        EXPECT_EQ(end, image.size());
    }

    // How many records lie wholly within the first `length` bytes.
    std::size_t wholeIn(std::size_t length) const {
        return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), length) - ends.begin());
    }
    // The index of the record holding byte `offset`, or kNone for the header.
    std::size_t recordAt(std::size_t offset) const {
        return offset < store::journal::kHeader.size() ? kNone : wholeIn(offset);
    }
    // Whether the first `length` bytes are a whole journal: empty, the header alone, or up to a record's end.
    bool isBoundary(std::size_t length) const {
        std::size_t whole = wholeIn(length);
        return length == 0 || length == store::journal::kHeader.size() ||
               (whole > 0 && ends[whole - 1] == length);
    }
    // What a reader must keep when the records from `first` up to (not including) `last` are gone.
    Records without(std::size_t first, std::size_t last) const {
        Records kept;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            if (i < first || i >= last) {
                kept.insert_or_assign(writes[i].first, writes[i].second);
            }
        }
        return kept;
    }

    std::vector<Write> writes;
    std::string image;
    std::vector<std::size_t> ends;  // offset just past each record
};

// What opening one damaged image gave.
struct Opened {
    Records records;
    bool copied = false;  // a first copy was set aside
    std::string copy;
};

Opened openImage(const TempDir& dir, const std::string& bytes) {
    dir.write(kJournal, bytes);
    Opened opened;
    store::JournalBackend backend(dir.path());
    opened.records = backend.load();
    opened.copied = std::filesystem::exists(dir / kFirstCopy);
    opened.copy = dir.read(kFirstCopy);
    return opened;
}

// The records of `expected` that `got` lacks or holds with another value.
std::size_t lostRecords(const Records& expected, const Records& got) {
    std::size_t lost = 0;
    for (const auto& [key, value] : expected) {
        auto it = got.find(key);
        lost += it == got.end() || it->second != value ? 1 : 0;
    }
    return lost;
}

class JournalDamageTest : public ::testing::Test {
protected:
    void SetUp() override { host::setLogToStderr(false); }
    void TearDown() override {
        host::setLogToStderr(true);
        host::Recorder::shared().take();
    }
};

// A small journal, opened in full: what it keeps, that a save after the repair survives, and the copy.
class SmallJournalTest : public JournalDamageTest {
protected:
    void checkOpen(const std::string& bytes, const Records& expected, bool expectCopy) {
        TempDir dir;
        dir.write(kJournal, bytes);
        Records want = expected;
        {
            store::JournalBackend backend(dir.path());
            ASSERT_EQ(backend.load(), want);
            ASSERT_EQ(backend.save("after", std::int32_t{7}), store::SaveResult::Saved);
        }
        ASSERT_EQ(std::filesystem::exists(dir / kFirstCopy), expectCopy);
        if (expectCopy) {
            ASSERT_EQ(dir.read(kFirstCopy), bytes);
        }
        want["after"] = std::int32_t{7};
        store::JournalBackend again(dir.path());
        ASSERT_EQ(again.load(), want);
    }

    const Journal journal_{{
        {"check1_23", true},
        {"checkCount1_23", std::int32_t{3}},
        {"subjectScore1", 62.5f},
        {"note", std::string("ab=c")},
        {"check1_23", false},
        {"empty", std::string()},
    }};
};

TEST_F(SmallJournalTest, TruncatedAtEveryLength) {
    const std::string& image = journal_.image;
    for (std::size_t length = 0; length <= image.size(); ++length) {
        SCOPED_TRACE(length);
        // A header cut short is not a record file: set aside whole. A record cut short is an interrupted
        // write: dropped, with the original kept aside first. A cut between records leaves a whole journal.
        checkOpen(image.substr(0, length), journal_.without(journal_.wholeIn(length), journal_.writes.size()),
                  !journal_.isBoundary(length));
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(SmallJournalTest, EveryBitFlipped) {
    const std::string& image = journal_.image;
    for (std::size_t offset = 0; offset < image.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " bit " + std::to_string(bit));
            std::string damaged = image;
            damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
            // Only the record with the flipped bit is lost (none for a flip in the header), whatever field
            // it hits; the original is kept beside the repaired journal.
            std::size_t hit = journal_.recordAt(offset);
            checkOpen(damaged, hit == kNone ? journal_.without(0, 0) : journal_.without(hit, hit + 1), true);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// What the reader reports for one image made from the small journal: its status, how many records it
// keeps and how many of them come before the damage, where the damage starts and how many bytes it spans.
struct ScanCase {
    const char* name;
    std::string (*make)(const Journal& journal);
    store::journal::ScanStatus status;
    std::size_t records;
    std::size_t recordsBefore;
    std::size_t (*firstDamage)(const Journal& journal);
    std::size_t damagedBytes;
};

class ScanReportTest : public SmallJournalTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanReportTest, SaysWhatIsDamagedAndWhere) {
    const ScanCase& c = GetParam();
    store::journal::ScanResult scanned = store::journal::scan(c.make(journal_));
    EXPECT_EQ(scanned.status, c.status);
    EXPECT_EQ(scanned.records.size(), c.records);
    EXPECT_EQ(scanned.recordsBefore, c.recordsBefore);
    EXPECT_EQ(scanned.firstDamage, c.firstDamage(journal_));
    EXPECT_EQ(scanned.damagedBytes, c.damagedBytes);
}

using store::journal::ScanStatus;
INSTANTIATE_TEST_SUITE_P(
    Images, ScanReportTest,
    ::testing::Values(ScanCase{"clean", [](const Journal& j) { return j.image; }, ScanStatus::Clean, 6, 6,
                               [](const Journal& j) { return j.image.size(); }, 0},
                      ScanCase{"tornTail", [](const Journal& j) { return j.image + j.image.substr(8, 5); },
                               ScanStatus::Torn, 6, 6, [](const Journal& j) { return j.image.size(); }, 5},
                      ScanCase{"thirdRecordDamaged",
                               [](const Journal& j) {
                                   std::string bytes = j.image;
                                   bytes[j.ends[1] + 1] ^= 0x40;  // in its length field
                                   return bytes;
                               },
                               ScanStatus::Corrupt, 5, 2, [](const Journal& j) { return j.ends[1]; }, 28},
                      ScanCase{"headerDamaged",
                               [](const Journal& j) {
                                   std::string bytes = j.image;
                                   bytes[3] = 'x';
                                   return bytes;
                               },
                               ScanStatus::Corrupt, 6, 0, [](const Journal&) { return std::size_t{0}; }, 8},
                      ScanCase{"bytesBetweenRecords",
                               [](const Journal& j) {
                                   return j.image.substr(0, j.ends[0]) + "\x01\x02\x03" +
                                          j.image.substr(j.ends[0]);
                               },
                               ScanStatus::Corrupt, 6, 1, [](const Journal& j) { return j.ends[0]; }, 3},
                      ScanCase{
                          "foreign", [](const Journal&) { return std::string("<plist>not records</plist>"); },
                          ScanStatus::NotJournal, 0, 0, [](const Journal&) { return std::size_t{0}; }, 26}),
    [](const auto& p) { return std::string(p.param.name); });

// A journal of 300 records as the app writes them: every kind of value, some keys written again later.
std::vector<Write> appJournal() {
    std::vector<Write> writes;
    for (int i = 0; i < 300; ++i) {
        std::string key = "c1_" + std::to_string(i % 10 == 9 ? i - 5 : i);
        switch (i % 6) {
            case 0:
                writes.emplace_back(key, std::int32_t{i * 37 - 1000});
                break;
            case 1:
                writes.emplace_back(key, static_cast<float>(i) / 8.0f);
                break;
            case 2:
                writes.emplace_back(key, i % 4 == 0);
                break;
            case 3:
                writes.emplace_back(key, "記録" + std::to_string(i));
                break;
            case 4:
                writes.emplace_back(key, std::string());
                break;
            default:
                writes.emplace_back(key, std::string(8 + static_cast<std::size_t>(i % 24), 'a' + i % 26));
                break;
        }
    }
    return writes;
}

// The row of the figures table for damage in `record`: its kind of value and where it lies in the journal.
std::string rowOf(const Journal& journal, std::size_t record) {
    static const char* const kKinds[] = {"int", "float", "bool", "text", "empty text", "long text"};
    if (record == kNone) {
        return "the header";
    }
    const char* where = record == 0 ? "first" : record + 1 == journal.writes.size() ? "last" : "inner";
    return std::string(where) + " " + kKinds[record % 6] + " record";
}

// One way of damaging the image at one offset; false when it changes nothing there.
struct Damage {
    const char* name;
    bool (*apply)(std::string& bytes, std::size_t offset);
};

class AppJournalDamageTest : public JournalDamageTest, public ::testing::WithParamInterface<Damage> {
protected:
    static const Journal& journal() {
        static const Journal kJournalOf300(appJournal());
        return kJournalOf300;
    }
};

// How many of `writes`, all but the one at `skip`, are missing from `read` (compared in order, so a phantom
// or a reordered record counts as a loss too).
std::size_t lostInOrder(const std::vector<Write>& writes, std::size_t skip, const std::vector<Write>& read) {
    std::size_t lost = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (i == skip) {
            continue;
        }
        if (next < read.size() && read[next] == writes[i]) {
            ++next;
        } else {
            ++lost;
        }
    }
    return lost + (read.size() - next);
}

// Damages every offset of the 300-record journal (record 10's length field among them, as in the fault
// first reported) and opens each: every record outside the damaged one is read back (each one in order by
// the reader, and the latest value of every key through the backend), and the original is kept aside
// whenever something was dropped. Prints, per kind and place of the record hit, the offsets tried, the
// records checked and those lost.
TEST_P(AppJournalDamageTest, OnlyTheDamagedRecordIsLost) {
    const Journal& j = journal();
    const Damage& damage = GetParam();
    std::vector<Records> withoutOne;  // what the backend must give with record i damaged
    for (std::size_t i = 0; i < j.writes.size(); ++i) {
        withoutOne.push_back(j.without(i, i + 1));
    }
    const Records all = j.without(0, 0);
    struct Tally {
        std::size_t offsets = 0, checked = 0, lost = 0;
    };
    std::map<std::string, Tally> tallies;
    TempDir dir;
    for (std::size_t offset = 0; offset < j.image.size(); ++offset) {
        std::string damaged = j.image;
        bool changed = damage.apply(damaged, offset);
        std::size_t hit = changed ? j.recordAt(offset) : kNone;
        std::size_t lost = lostInOrder(j.writes, hit, store::journal::scan(damaged).records);
        Tally& tally = tallies[changed ? rowOf(j, hit) : "no byte (already 0xFF)"];
        ++tally.offsets;
        tally.checked += j.writes.size() - (hit == kNone ? 0 : 1);
        tally.lost += lost;
        EXPECT_EQ(lost, 0u) << "offset " << offset;

        std::filesystem::remove(dir / kFirstCopy);
        Opened opened = openImage(dir, damaged);
        EXPECT_TRUE(opened.records == (hit == kNone ? all : withoutOne[hit])) << "offset " << offset;
        EXPECT_EQ(opened.copied, changed) << "offset " << offset;
        if (changed && opened.copy != damaged) {
            ADD_FAILURE() << "offset " << offset << ": the copy set aside is not the original";
        }
    }
    Tally sum;
    for (const auto& [row, tally] : tallies) {
        std::printf(
            "figure: journal damage (%s, %zu records, %zu bytes) in %s: %zu offsets, %zu records "
            "checked, %zu lost\n",
            damage.name, j.writes.size(), j.image.size(), row.c_str(), tally.offsets, tally.checked,
            tally.lost);
        sum.offsets += tally.offsets;
        sum.checked += tally.checked;
        sum.lost += tally.lost;
    }
    std::printf(
        "figure: journal damage (%s): %zu offsets tried, %zu records checked, %zu lost outside the "
        "damaged record (target 0)\n",
        damage.name, sum.offsets, sum.checked, sum.lost);
}

INSTANTIATE_TEST_SUITE_P(Damages, AppJournalDamageTest,
                         ::testing::Values(Damage{"flipped bit",
                                                  [](std::string& bytes, std::size_t offset) {
                                                      bytes[offset] = static_cast<char>(bytes[offset] ^
                                                                                        (1 << (offset % 8)));
                                                      return true;
                                                  }},
                                           Damage{"byte set to 0xFF",
                                                  [](std::string& bytes, std::size_t offset) {
                                                      bool changed = bytes[offset] != '\xff';
                                                      bytes[offset] = '\xff';
                                                      return changed;
                                                  }}),
                         [](const auto& p) {
                             return std::string(p.param.name[0] == 'f' ? "FlippedBit" : "ByteSetTo0xFF");
                         });

// The 300-record journal cut at every length: the records wholly before the cut are kept, and a copy of the
// original is kept whenever the cut fell inside a record.
TEST_F(AppJournalDamageTest, TruncatedAtEveryLength) {
    const Journal& j = journal();
    const std::size_t header = store::journal::kHeader.size();
    std::size_t checked = 0, lost = 0;
    TempDir dir;
    for (std::size_t length = header; length <= j.image.size(); ++length) {
        std::size_t whole = j.wholeIn(length);
        bool boundary = j.isBoundary(length);
        std::filesystem::remove(dir / kFirstCopy);
        std::string cut = j.image.substr(0, length);
        Opened opened = openImage(dir, cut);
        Records expected = j.without(whole, j.writes.size());
        checked += expected.size();
        std::size_t missing = lostRecords(expected, opened.records);
        lost += missing;
        EXPECT_EQ(missing, 0u) << "length " << length;
        EXPECT_EQ(opened.records.size(), expected.size()) << "length " << length;
        EXPECT_EQ(opened.copied, !boundary) << "length " << length;
        if (!boundary && opened.copy != cut) {
            ADD_FAILURE() << "length " << length << ": the copy set aside is not the original";
        }
    }
    std::printf(
        "figure: journal damage (truncated, %zu records, %zu bytes): %zu lengths tried, %zu records "
        "checked, %zu lost before the cut (target 0)\n",
        j.writes.size(), j.image.size(), j.image.size() - header + 1, checked, lost);
}

// A start after each of 1,000 torn last records (a record cut short by a kill): at most three copies stay,
// the newest three, one log line says each time what was removed, and every record saved before each cut is
// still in the journal.
TEST_F(JournalDamageTest, AThousandTornStartsKeepOnlyTheNewestCopies) {
    TempDir dir;
    std::size_t removals = 0;
    auto countRemovals = [&removals] {
        for (const host::Event& e : host::Recorder::shared().take()) {
            if (e.kind == "log" &&
                std::get<std::string>(e.fields[1].second).find("removed 1 older copy") == 0) {
                ++removals;
            }
        }
    };
    for (int start = 0; start < 1000; ++start) {
        {
            store::JournalBackend backend(dir.path());
            backend.load();
            ASSERT_EQ(backend.save("k" + std::to_string(start), std::int32_t{start}),
                      store::SaveResult::Saved);
        }
        std::string torn;
        store::journal::appendRecord(torn, "cut" + std::to_string(start), std::int32_t{start});
        std::ofstream(dir / kJournal, std::ios::binary | std::ios::app) << torn.substr(0, torn.size() / 2);
        countRemovals();
    }
    store::JournalBackend backend(dir.path());
    Records records = backend.load();
    countRemovals();
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind(kJournal + ".bad-", 0) == 0) {
            copies.push_back(entry.path().filename().string());
        }
    }
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{kJournal + ".bad-1000", kJournal + ".bad-998",
                                                kJournal + ".bad-999"}));
    EXPECT_EQ(removals, 997u);
    ASSERT_EQ(records.size(), 1000u);
    for (int start = 0; start < 1000; ++start) {
        EXPECT_EQ(records.at("k" + std::to_string(start)), store::Value(std::int32_t{start}));
    }
}

// Which copies stay beside the journal when a new one is made, by the copies there already are.
struct CopiesCase {
    const char* name;
    std::vector<std::pair<std::string, std::size_t>> before;  // file name, size in bytes ("/" ends a folder)
    std::vector<std::string> after;                           // what remains, sorted, the new copy among them
};

class KeptCopiesTest : public JournalDamageTest, public ::testing::WithParamInterface<CopiesCase> {
protected:
    const Journal journal_{{{"a", std::int32_t{1}}, {"b", true}}};
};

TEST_P(KeptCopiesTest, OnlyTheNewestThatFitStay) {
    TempDir dir;
    for (const auto& [name, bytes] : GetParam().before) {
        if (name.back() == '/') {
            std::filesystem::create_directories(dir / name);
            dir.write(name + "inside", "kept");
        } else {
            dir.write(name, std::string(bytes, 'x'));
        }
    }
    const Journal& j = journal_;
    dir.write(kJournal, j.image + j.image.substr(8, 5));  // a torn last record
    store::JournalBackend backend(dir.path());
    EXPECT_EQ(backend.load(), j.without(0, 0));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind(kJournal + ".bad-", 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, GetParam().after);
}

constexpr std::size_t kMiB = 1u << 20;
INSTANTIATE_TEST_SUITE_P(
    Folders, KeptCopiesTest,
    ::testing::Values(
        CopiesCase{"none", {}, {kJournal + ".bad-1"}},
        CopiesCase{"numberedAfterTheHighest",
                   {{kJournal + ".bad-2", 10}, {kJournal + ".bad-7", 10}},
                   {kJournal + ".bad-2", kJournal + ".bad-7", kJournal + ".bad-8"}},
        CopiesCase{"threeStay",
                   {{kJournal + ".bad-1", 10}, {kJournal + ".bad-2", 10}, {kJournal + ".bad-3", 10}},
                   {kJournal + ".bad-2", kJournal + ".bad-3", kJournal + ".bad-4"}},
        CopiesCase{
            "sixteenMiBTogether",
            {{kJournal + ".bad-1", 1}, {kJournal + ".bad-2", 9 * kMiB}, {kJournal + ".bad-3", 7 * kMiB}},
            {kJournal + ".bad-3", kJournal + ".bad-4"}},
        CopiesCase{"aFolderSetAsideIsNeverRemoved",
                   {{kJournal + ".bad-1/", 0},
                    {kJournal + ".bad-2", 1},
                    {kJournal + ".bad-3", 1},
                    {kJournal + ".bad-4", 1}},
                   {kJournal + ".bad-1", kJournal + ".bad-3", kJournal + ".bad-4", kJournal + ".bad-5"}},
        CopiesCase{"otherNamesAreLeftAlone",
                   {{kJournal + ".bad-x", 1},
                    {kJournal + ".bad-1", 1},
                    {kJournal + ".bad-2", 1},
                    {kJournal + ".bad-3", 1},
                    {"records.journal.bad", 1}},
                   {kJournal + ".bad-2", kJournal + ".bad-3", kJournal + ".bad-4", kJournal + ".bad-x"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
