// The hand-over keys, read and written through the store.
#include "content/HandOver.h"

#include "content/Keys.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"

namespace handover {
namespace {

// `value` when it lies in [first, last], else `fallback`.
int inRange(int value, int first, int last, int fallback) {
    // Both ends count as valid. When `last` is below `first`, as with a count of 0, nothing passes
    // and `fallback` comes back.
    return value >= first && value <= last ? value : fallback;
}

}  // namespace

int fromMenu() {
    return SaveData::loadInt(keys::kFromMenu);
}

void setFromMenu(int value) {
    SaveData::saveInt(keys::kFromMenu, value);
}

int subject() {
    return SaveData::loadInt(keys::kSelectSubject);
}

void setSubject(int subject) {
    SaveData::saveInt(keys::kSelectSubject, subject);
}

int checkSectionIndex() {
    // Test mode keeps its section in chapter under this same key, so storing either one replaces
    // the other.
    return SaveData::loadInt(keys::kSelectQuestion);
}

void setCheckSectionIndex(int index) {
    SaveData::saveInt(keys::kSelectQuestion, index);
}

int checkFirstQuestion() {
    return SaveData::loadInt(keys::kSelectNum);
}

void setCheckFirstQuestion(int question) {
    SaveData::saveInt(keys::kSelectNum, question);
}

Section testSection() {
    return {subject(), SaveData::loadInt(keys::kSelectSection), SaveData::loadInt(keys::kSelectQuestion),
            SaveData::loadInt(keys::kSelectTitleNum)};
}

void setTestSection(const Section& section) {
    // `section.subject` is not stored here; testSection() takes the subject from the key
    // setSubject() writes.
    SaveData::saveInt(keys::kSelectTitleNum, section.sectionInSubject);
    SaveData::saveInt(keys::kSelectSection, section.chapter);
    SaveData::saveInt(keys::kSelectQuestion, section.sectionInChapter);
}

int validSubject() {
    return inRange(subject(), 1, 4, 1);
}

int validCheckSectionIndex(int subject) {
    // The total serves as the number of sections in the subject, so with 12 of them indexes 0 to
    // 11 pass and 12 becomes 0.
    return inRange(checkSectionIndex(), 0, SubjectData().getTotalQuestionCount(subject) - 1, 0);
}

int validCheckFirstQuestion(const Section& section) {
    const SubjectData table;
    // The start is looked up by section in chapter and the count by section in subject, so both
    // fields must name the same section. With first 21 and count 20, stored numbers 21 to 40 pass;
    // 0 or 41 gives 0, as does a start that is not positive.
    const int first = table.getQuestionStartNum(section.subject, section.chapter, section.sectionInChapter);
    const int count = table.getQuestionCount(section.subject, section.sectionInSubject);
    return first > 0 ? inRange(checkFirstQuestion(), first, first + count - 1, 0) : 0;
}

Section validTestSection() {
    const SubjectData table;
    Section s = testSection();
    // The order matters: the chapter limit depends on the corrected subject, and the limit for the
    // section in chapter on both corrected values.
    s.subject = validSubject();
    s.chapter = inRange(s.chapter, 1, table.getTitleCount(s.subject), 1);
    s.sectionInChapter = inRange(s.sectionInChapter, 1, table.getSubtitleCount(s.subject, s.chapter), 1);
    s.sectionInSubject = inRange(s.sectionInSubject, 1, table.getTotalQuestionCount(s.subject), 1);
    return s;
}

}  // namespace handover
