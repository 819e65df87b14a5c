// The hand-over between screens: what the top screen, the chapter menu and the weak-point list choose for
// the screen they open, kept in the store under the hand-over keys (content/Keys.h says what each holds).
// These keys are read and written here and nowhere else, so a check of what they hold has one place.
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

}  // namespace handover
