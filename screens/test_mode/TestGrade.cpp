// The grading rules of a test run, kept apart from the result screen that shows them.
#include "screens/test_mode/TestGrade.h"

#include "content/RunGrade.h"

TestGrade::TestGrade(int correct, int total) {
    score_ = total > 0 ? static_cast<float>(correct) / static_cast<float>(total) * 100.0f : 0.0f;
    rank_ = runGrade(correct, total);
}

int TestGrade::tens() const {
    if (showsHundreds())
        return 0;
    return static_cast<int>(score_) / 10;
}

int TestGrade::units() const {
    return static_cast<int>(score_) % 10;
}
