// The choices one screen hands to the next through the store ("selectSubject", "selectQuestion",
// "selectSection", "selectTitleNum", "selectNum"), read back only as numbers the curriculum has: a stored
// number out of range (a tampered folder, an import) gives the first valid one instead.
#pragma once

namespace handover {

// "selectSubject": the subject 1 to 4; 1 when the stored number is none of them.
int subject();

// Check mode's section, "selectQuestion": its 0-based index within `subject`; 0 when out of range.
int checkSection(int subject);
// Check mode's first question, "selectNum": a question number from `first` to `last` (those of the chosen
// section), or 0 (the section's first question, as the chapter list writes it) for any other number.
int checkStart(int first, int last);

// Test mode's chapter, "selectSection": 1 to the chapters of `subject`; 1 when out of range.
int testChapter(int subject);
// Test mode's section within `chapter`, "selectQuestion": 1 to that chapter's sections; 1 when out of range.
int testSection(int subject, int chapter);
// Test mode's section within `subject`, "selectTitleNum": 1 to the subject's sections; 1 when out of range.
int testTitleNum(int subject);

}  // namespace handover
