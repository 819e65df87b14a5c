// "Which section": the four numbers a section goes by on its way from the chapter menu to a study mode and
// its stored results. A subject's sections are numbered twice: within their chapter (1-based, restarting
// at each chapter; the record keys "check_s-c-k" use this) and within the subject (1-based, over all
// chapters; the section titles and the menu's rows use this; check mode's hand-over stores it 0-based).
#pragma once

struct Section {
    int subject = 0;           // 1 biology, 2 physics, 3 chemistry, 4 earth science
    int chapter = 0;           // 1-based
    int sectionInChapter = 0;  // 1-based
    int sectionInSubject = 0;  // 1-based

    // Section `sectionInSubject` (1-based) of `subject` in the fixed curriculum; chapter and section in
    // chapter 0 when the subject or the number is out of range.
    static Section inSubject(int subject, int sectionInSubject);
};
