// Subject score and resets, in the order the records are written.
#include "content/Progress.h"

#include "content/Keys.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"

namespace progress {

float updateSubjectScore(int subject) {
    const int total = SubjectData::questionTotal(subject);
    // Leaves before the division by zero, and without storing a score for a subject that has no
    // questions.
    if (total == 0)
        return 0.0f;
    int count = 0;
    for (int n = 1; n <= total; ++n) {
        if (SaveData::loadBool(keys::test(subject, n)))
            ++count;
    }
    // Both counts become floats before dividing, since an integer division would give 0 for
    // anything short of a full score. With 3 of 8 flags set the result is 37.5.
    const float score = static_cast<float>(count) / static_cast<float>(total) * 100.0f;
    SaveData::saveFloat(keys::subjectScore(subject), score);
    return score;
}

namespace {

// Overwrites the records with false and 0 instead of removing the keys.
void clearQuestion(int subject, int id) {
    SaveData::saveBool(keys::check(subject, id), false);
    SaveData::saveInt(keys::checkCount(subject, id), 0);
    SaveData::saveBool(keys::test(subject, id), false);
    SaveData::saveInt(keys::testCount(subject, id), 0);
}

void clearSectionScores(int subject, int chapter, int section) {
    SaveData::saveInt(keys::checkSection(subject, chapter, section), 0);
    SaveData::saveInt(keys::testSection(subject, chapter, section), 0);
}

}  // namespace

// The stored percentage keeps its old value until updateSubjectScore runs again.
void resetSubject(int subject) {
    const int total = SubjectData::questionTotal(subject);
    for (int n = 1; n <= total; ++n)
        clearQuestion(subject, n);
    SubjectData table;
    for (int c = 1; c <= table.getTitleCount(subject); ++c) {
        for (int k = 1; k <= table.getSubtitleCount(subject, c); ++k)
            clearSectionScores(subject, c, k);
    }
}

// The IDs are not checked against the section, so the caller must pass the ones belonging to it.
// An empty list still clears the two section scores.
void resetSection(int subject, int chapter, int section, const std::vector<int>& questionIds) {
    for (int id : questionIds)
        clearQuestion(subject, id);
    clearSectionScores(subject, chapter, section);
}

}  // namespace progress
