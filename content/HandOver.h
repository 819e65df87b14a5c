// The hand-over between screens: what the top screen, the chapter menu and the weak-point list choose for
// the screen they open, kept in the store under the hand-over keys (content/Keys.h says what each holds).
// These keys are read and written here and nowhere else, so a check of what they hold has one place: the
// study modes read them through the valid...() forms, which give the first valid choice for a stored number
// the curriculum does not have (a tampered folder, an import).
#pragma once

#include "content/Section.h"

namespace handover {

// Whether the top screen is entered from another screen ("fromMenu" 1) rather than at launch (0).
int fromMenu();
void setFromMenu(int value);

// The chosen subject ("selectSubject"), as stored (1 to 4 when a screen chose it).
int subject();
void setSubject(int subject);

// Check mode's section: its 0-based index in the subject ("selectQuestion"), as stored.
int checkSectionIndex();
void setCheckSectionIndex(int index);
// Check mode's first card ("selectNum"): a question number, or 0 for a run from the section's first card
// that counts the cards already remembered.
int checkFirstQuestion();
void setCheckFirstQuestion(int question);

// Test mode's section: subject, chapter ("selectSection"), section in chapter ("selectQuestion") and
// section in subject ("selectTitleNum"), as stored.
Section testSection();
// Stores `section`'s section in subject, chapter and section in chapter, in that order.
void setTestSection(const Section& section);

// What a study mode opens, checked against the curriculum.
// The chosen subject, or 1 when the stored number is none of 1 to 4.
int validSubject();
// Check mode's section index in `subject` (0-based), or 0 when the stored one is not one of its sections.
int validCheckSectionIndex(int subject);
// Check mode's first card: the stored question number when it is one of `section`'s questions, else 0 (the
// section's first card).
int validCheckFirstQuestion(const Section& section);
// Test mode's section: the subject as validSubject(), and its chapter, section in chapter and section in
// subject each 1 where the stored number is out of range.
Section validTestSection();

}  // namespace handover
