// The scrolling content of the chapter menu: a header card per chapter and a card per section with its
// title, check and test meters and buttons, reset button and completion mark. It fills the meters from the
// records, offers the recommendation at its milestones, clears a section on request and hands the chosen
// section to check or test mode.
#pragma once

#include <map>
#include <memory>

#include "content/Section.h"
#include "content/SubjectData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "screens/menu/ScrollLayerDelegate.h"

class ScrollLayer : public engine::Layer {
public:
    // Tag bases of a section's elements; add the section's 0-based index g in list order.
    static constexpr int kCheckMeterTag = 1000;
    static constexpr int kCheckButtonTag = 2000;
    static constexpr int kCheckLabelTag = 3000;
    static constexpr int kTestMeterTag = 4000;
    static constexpr int kTestButtonTag = 5000;
    static constexpr int kTestLabelTag = 6000;
    static constexpr int kResetButtonTag = 7000;
    static constexpr int kMarkTag = 8000;
    // Test percentages above this count as passed.
    static constexpr int kPassAbove = 59;
    // Passed sections at which the two recommendations are offered.
    static constexpr int kFirstMilestone = 3;
    static constexpr int kSecondMilestone = 10;

    // The list of the subject under "selectSubject", with its question ids read; null when the layer
    // cannot be built.
    static std::shared_ptr<ScrollLayer> create();
    // Reads the subject, makes the curriculum handle and reads the question ids.
    bool init();

    // The subject the list shows, 1 to 4.
    virtual int getSelectSubjectNum() const { return selectSubjectNum_; }
    // Changes the subject the list's handlers use (the rows built stay as they are).
    virtual void setSelectSubjectNum(int subject) { selectSubjectNum_ = subject; }

    // The spelling is kept (see docs/glossary.md). Stores the delegate (not owned: the screen holding the
    // list, which outlives it).
    void setDelegete(ScrollLayerDelegate* delegate) { delegate_ = delegate; }
    // Builds every header and card, meters at 0 and marks hidden.
    void makeInterface();
    // Sets every meter and label from the stored counts, shows the marks of completed sections and offers
    // a recommendation when the count of passed sections is exactly at a milestone for the first time.
    void refreshMeters();

    // A check or test button: on touch-ended, changeScene with the button's tag.
    void goDetail(engine::Button* button, engine::TouchPhase phase);
    // A reset button: remembers its tag on every event; on touch-ended asks the delegate to confirm.
    void reset(engine::Button* button, engine::TouchPhase phase);
    // The tap sound, then for a check button (tags 2000 to 4999) or a test button (5000 on) the selection
    // stored, the banner hidden and that mode opened.
    void changeScene(int tag);
    // Clears the records of the section whose reset button was last touched and zeroes its row at once.
    void doReset();
    // Adds the banner backdrop to the list, shown or hidden.
    void adBack(bool visible);

    // The section of the menu's row g (the 0-based section index in the subject); chapter and section in
    // chapter (1, 1) when g is out of range.
    Section sectionOf(int g) const;
    // The record id of each question number, from the subject's question file.
    const std::map<int, int>& questionId() const { return questionId_; }
    // The tag of the reset button last touched; 0 before any.
    int resetTag() const { return resetTag_; }
    std::string typeName() const override { return "ScrollLayer"; }

private:
    void dataSetUp();
    // The rows are built at the screen scale `s` makeInterface computes once.
    void makeChapter(int chapter, int y, int& g, float s);
    void makeSection(int g, int k, engine::Vec2 headerAt, float headerHeight, float s);
    // The card of row g (the k-th of its chapter) with its title; returns the card.
    const engine::Sprite* addSectionCard(int g, int k, engine::Vec2 headerAt, float headerHeight, float s);
    // One meter: its frame centred at `frameAt`, the bar of `fill` filling from the frame's left end, and
    // its label.
    void addMeter(engine::Vec2 frameAt, const char* fill, int meterTag, int labelTag, float s);
    // Sets the meter and label of tags `meterTag` and `labelTag` to `ratio` as a percentage.
    void showMeter(int meterTag, int labelTag, float ratio);
    void resetWindowAppearDelegate();
    void saveScrollPositionDelegate();
    void recomendWindowAppearDelegate();

    int selectSubjectNum_ = 0;
    std::map<int, int> questionId_;
    int resetTag_ = 0;
    std::shared_ptr<SubjectData> subjectData_;
    ScrollLayerDelegate* delegate_ = nullptr;
};
