// The content of the weak-point list: every question of the four subjects not yet mastered, grouped by
// subject under a heading, one row per question with its section title, the beginning of its text and a
// check button that opens check mode at that question.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/SubjectData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Touch.h"

class ListScrollLayer : public engine::Layer {
public:
    // Longest question text a row shows whole, in bytes; a longer one is cut and ended with kEllipsis.
    static constexpr std::size_t kTextLimit = 117;
    // What follows a cut question text.
    static constexpr std::string_view kEllipsis = "…";
    // A row's check button carries (subject - 1) * kSubjectTagStep + question number.
    static constexpr int kSubjectTagStep = 1000;

    // A new list layer with the weak questions selected (no interface yet); null when it cannot be built.
    static std::shared_ptr<ListScrollLayer> create();
    // Loads the four question files and selects the weak questions (dataSetUp).
    bool init();

    // Fills the weak records, numbers and counts from the question files and the stored flags.
    void dataSetUp();
    // Lays out the heading, the character and every subject's header, rows and footer, top to bottom.
    void makeInterface();
    // Room kept below the last footer, clear of the banner's backdrop along the screen's lower edge.
    static constexpr float kBottomClearance = 30;
    // When the laid-out content, as low as it would reach with `rows` rows (at least the weak count),
    // comes lower than kBottomClearance above the list's lower edge, moves every child up by the shortfall,
    // so that the list can grow by it at the bottom and its last rows can always be scrolled clear of the
    // banner; returns the shortfall (0 when there is none). Call after makeInterface.
    float raiseAboveBanner(int rows);

    // Whether question `questionId` of `subject` is weak by its stored flags: once studied in check mode
    // the remembered flag decides; tested only, the last test answer decides; never shown, it is not weak.
    static bool isWeak(int subject, int questionId);
    // The text a row shows for a question text: whole up to kTextLimit bytes, else cut at the last whole
    // character within them and followed by kEllipsis.
    static std::string rowText(std::string_view question);

    // A check button's touch: on touch-ended stores the selection and opens check mode at its question.
    void goDetail(engine::Button* button, engine::TouchPhase phase);
    // Hides the backdrop and the banner, stores "selectNum" = `question` and leaves for check mode.
    void changeScene(int question);

    // Total number of weak questions over the four subjects.
    int getQuestionCount() const { return questionCount_; }
    void setQuestionCount(int count) { questionCount_ = count; }
    // Rows the list draws: one per weak question, and one saying so under each subject without any.
    int shownRows() const;
    // The text of the row under a subject without weak points.
    static constexpr const char* kNoWeakPoints = "苦手な問題はありません";
    // The subject the list was opened with (handed over by the screen; the list does not use it).
    int getSelectSubjectNum() const { return selectSubjectNum_; }
    void setSelectSubjectNum(int subject) { selectSubjectNum_ = subject; }
    // Number of weak questions of `subject` (0 for a subject without any).
    int weakCount(int subject) const;
    // Question number of the k-th (from 0) weak question of `subject`; 0 when there is none.
    int weakNumber(int subject, int k) const;
    // Record of the k-th weak question of `subject`; empty when there is none.
    std::string weakRecord(int subject, int k) const;
    // The screen scale S of the list, from "menuBack.png".
    float scaleFactorList() const { return scaleFactorList_; }

    // Draws only the children within kDrawMargin of the window the enclosing scroll view shows, so that a
    // frame of a long list costs what is on screen, not the whole list.
    void visit(engine::DrawList& list, const engine::Transform& parentWorld) override;
    // Least room between a row's question text and its check button.
    static constexpr float kTextGap = 3;
    // How far outside the window a child is still drawn (a text may reach past its box).
    static constexpr float kDrawMargin = 40;

    std::string typeName() const override { return "ListScrollLayer"; }

private:
    // Builds one subject's header, rows and footer below `cursor`; returns the cursor below the footer.
    float makeSubject(int subject, float cursor);
    // Builds the texts and the check button of the k-th weak row of `subject`, whose picture of size `row`
    // is centred at (rowX, rowY).
    void makeRow(int subject, int k, float rowX, float rowY, engine::Size row);

    std::map<std::string, std::string> weakRecords_;  // "%d_%d" (subject, k) -> record
    std::map<std::string, int> weakNumbers_;          // "%d_%d" (subject, k) -> question number
    std::map<int, int> weakCounts_;                   // subject -> number of weak questions
    int questionCount_ = 0;
    int selectSubjectNum_ = 0;
    float scaleFactorList_ = 1.0f;
    float nameX_ = 0;     // the current subject name's x, from which the row texts are placed
    float lowest_ = 0;    // the lower edge of the laid-out content (below the last footer)
    float rowPitch_ = 0;  // the distance between two rows' centres
    std::shared_ptr<SubjectData> subjectData_;
};
