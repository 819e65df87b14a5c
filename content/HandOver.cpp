// The hand-over keys checked against the curriculum table.
#include "content/HandOver.h"

#include "content/Keys.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"

namespace handover {
namespace {

// The int under `key` when it lies in [first, last], else `fallback`.
int inRange(const char* key, int first, int last, int fallback) {
    const int value = SaveData::loadInt(key);
    return value >= first && value <= last ? value : fallback;
}

}  // namespace

int subject() {
    return inRange(keys::kSelectSubject, 1, 4, 1);
}

int checkSection(int subject) {
    return inRange(keys::kSelectQuestion, 0, SubjectData().getTotalQuestionCount(subject) - 1, 0);
}

int checkStart(int first, int last) {
    return inRange(keys::kSelectNum, first, last, 0);
}

int testChapter(int subject) {
    return inRange(keys::kSelectSection, 1, SubjectData().getTitleCount(subject), 1);
}

int testSection(int subject, int chapter) {
    return inRange(keys::kSelectQuestion, 1, SubjectData().getSubtitleCount(subject, chapter), 1);
}

int testTitleNum(int subject) {
    return inRange(keys::kSelectTitleNum, 1, SubjectData().getTotalQuestionCount(subject), 1);
}

}  // namespace handover
