// The hand-over keys, read and written through the store.
#include "content/HandOver.h"

#include "content/Keys.h"
#include "content/SaveData.h"

namespace handover {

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
    SaveData::saveInt(keys::kSelectTitleNum, section.sectionInSubject);
    SaveData::saveInt(keys::kSelectSection, section.chapter);
    SaveData::saveInt(keys::kSelectQuestion, section.sectionInChapter);
}

}  // namespace handover
