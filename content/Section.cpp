// The conversions of a section's numbers through the fixed curriculum.
#include "content/Section.h"

#include "content/SubjectData.h"

Section Section::inSubject(int subject, int sectionInSubject) {
    const SubjectData::Position at = SubjectData::positionOfSection(subject, sectionInSubject);
    return {subject, at.chapter, at.sectionInChapter, sectionInSubject};
}
