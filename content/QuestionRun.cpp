// Loading, indexing and walking the records of one subject for a question run.
#include "content/QuestionRun.h"

#include <array>

#include "content/Keys.h"
#include "content/QuestionFile.h"
#include "content/SubjectData.h"
#include "platform/host/Random.h"

namespace {

// Row p: the display slot of answers 0 to 3 (0 = the correct answer). Each row is one ordering of the four
// slots; together the rows are all 24 of them.
constexpr std::array<std::array<int, 4>, QuestionRun::kPatternCount> kPatterns{{
    {0, 1, 2, 3}, {1, 0, 2, 3}, {3, 1, 2, 0}, {1, 0, 3, 2}, {1, 2, 0, 3}, {0, 2, 1, 3},
    {3, 0, 1, 2}, {2, 0, 1, 3}, {0, 3, 1, 2}, {2, 0, 3, 1}, {0, 1, 3, 2}, {1, 2, 3, 0},
    {1, 3, 0, 2}, {3, 2, 0, 1}, {0, 2, 3, 1}, {1, 3, 2, 0}, {2, 1, 0, 3}, {3, 1, 0, 2},
    {2, 1, 3, 0}, {0, 3, 2, 1}, {2, 3, 0, 1}, {3, 0, 2, 1}, {2, 3, 1, 0}, {3, 2, 1, 0},
}};

// Uses find, not operator[], so that a lookup never inserts a key: chapterCount() is the size of
// titleStartNum_, and an inserted chapter would raise it.
template <class Map, class Key>
int lookup(const Map& table, const Key& key) {
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

// Call this before questionCountSet, which builds the index from the records loaded here. Each id
// starts as the question number and stays so unless the record names another.
void QuestionRun::dataSetUp() {
    questionData_.clear();
    questionId_.clear();
    titleStartNum_.clear();
    titleSubtitleCount_.clear();
    subtitleStartNum_.clear();
    subtitleQuestionCount_.clear();
    for (const auto& [n, record] : subjectRecords(subjectNum_)) {
        questionData_[n] = record;
        questionId_[n] = n;
    }
}

// One pass that relies on the records of a section standing together. Four records in sections
// 1-1, 1-1, 1-2 and 2-1 give chapter starts 1 and 4, section counts 2 and 1, section starts 1, 3
// and 4, and record counts 2, 1 and 1.
void QuestionRun::questionCountSet() {
    int chapter = 0;
    int sectionsSeen = 0;
    int position = 0;
    int chapterRecord = 1;
    int sectionRecord = 1;
    std::string previousKey;
    for (const auto& [n, record] : questionData_) {
        const QuestionRecord f(record);
        const int t = f.number(kChapter);
        if (t != chapter) {
            chapter = t;
            titleStartNum_[t] = chapterRecord;
            sectionsSeen = 0;
            titleSubtitleCount_[t] = 1;
        }
        ++chapterRecord;
        if (f.has(kSection)) {
            const std::string key = keys::sectionKey(chapter, f.number(kSection));
            // The key includes the chapter, so section 1 of a new chapter differs from section 1
            // of the one before.
            if (key != previousKey) {
                ++sectionsSeen;
                previousKey = key;
                subtitleStartNum_[key] = sectionRecord;
                position = 1;
            } else {
                ++position;
            }
            titleSubtitleCount_[chapter] = sectionsSeen;
            ++sectionRecord;
            subtitleQuestionCount_[key] = position;
        }
        if (f.has(kRecordId))
            questionId_[n] = f.number(kRecordId);
    }
}

// Walks the chapters from 1, adding up their sections, so chapter numbers must run on without a
// gap. With section counts 2 and 1, index 2 is past chapter 1 (2 < 2 fails) and falls in chapter 2
// (2 < 3), as its section 2 - 2 + 1 = 1.
int QuestionRun::checkQuestionSetNum(int num, int mode) const {
    const int chapters = chapterCount();
    int before = 0;
    for (int c = 1; c <= chapters; ++c) {
        const int sections = titleSubtitleCount(c);
        if (num < before + sections)
            return mode == 1 ? num - before + 1 : c;
        before += sections;
    }
    return 1;
}

Section QuestionRun::sectionOfIndex(int index) const {
    return {subjectNum_, checkQuestionSetNum(index, 2), checkQuestionSetNum(index, 1), index + 1};
}

// Tries the start of the next section, then section 1 of the next chapter, then the end of the
// subject. Starts count from 1, so 0 can only mean that the key is absent.
int QuestionRun::sectionEndNum() const {
    int bound = subtitleStartNum(keys::sectionKey(titleNum_, subtitleNum_ + 1));
    if (bound != 0)
        return bound;
    bound = subtitleStartNum(keys::sectionKey(titleNum_ + 1, 1));
    if (bound != 0)
        return bound;
    return SubjectData::questionTotal(subjectNum_) + 1;
}

// Question numbers begin at 1, which leaves 0 free to mean that the section is finished.
int QuestionRun::nextQuestionNum() const {
    const int next = currentNum_ + 1;
    return next < sectionEndNum() ? next : 0;
}

// Pattern 2 is {3, 1, 2, 0}, so the correct answer (index 0) goes to slot 3 and answer 3 goes to
// slot 0.
int QuestionRun::ansShuffle(int pattern, int index) {
    if (pattern < 0 || pattern >= kPatternCount || index < 0 || index > 3)
        return 0;
    return kPatterns[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(index)];
}

int QuestionRun::drawPattern() {
    return static_cast<int>(host::Random::shared().next() % kPatternCount);
}

std::string QuestionRun::questionData(int n) const {
    const auto it = questionData_.find(n);
    return it == questionData_.end() ? std::string() : it->second;
}

int QuestionRun::questionId(int n) const {
    return lookup(questionId_, n);
}

int QuestionRun::titleStartNum(int chapter) const {
    return lookup(titleStartNum_, chapter);
}

int QuestionRun::titleSubtitleCount(int chapter) const {
    return lookup(titleSubtitleCount_, chapter);
}

int QuestionRun::subtitleStartNum(const std::string& key) const {
    return lookup(subtitleStartNum_, key);
}

int QuestionRun::subtitleQuestionCount(const std::string& key) const {
    return lookup(subtitleQuestionCount_, key);
}

// Splits the stored text anew on each call, so keep the result when reading several fields.
QuestionRecord QuestionRun::record(int n) const {
    const auto it = questionData_.find(n);
    return it == questionData_.end() ? QuestionRecord() : QuestionRecord(it->second);
}

std::vector<std::string> QuestionRun::fields(int n) const {
    // The fields are copied into the return value before the temporary record is destroyed.
    return record(n).fields();
}

std::string QuestionRun::sectionKey() const {
    return keys::sectionKey(titleNum_, subtitleNum_);
}
