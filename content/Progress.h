// Whole-subject and whole-section operations over the progress records, shared by the screens that show
// scores and the screens that clear them.
#pragma once

#include <vector>

namespace progress {

// Percentage 0 to 100 of the subject's questions whose test flag is set; stored as "subjectScore%d" and
// returned. 0 for a subject outside 1 to 4.
float updateSubjectScore(int subject);

// Clears every per-question key (by question number 1..total) and every section score of the subject; keeps
// the subject score and the interface keys.
void resetSubject(int subject);

// Clears the four per-question keys of the given question IDs and the section's two score keys.
void resetSection(int subject, int chapter, int sectionInChapter, const std::vector<int>& questionIds);

}  // namespace progress
