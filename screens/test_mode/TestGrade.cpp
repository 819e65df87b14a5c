// The grading rules of a test run, kept apart from the result screen that shows them.
#include "screens/test_mode/TestGrade.h"

TestGrade::TestGrade(int correct, int total) {
    score_ = total > 0 ? static_cast<float>(correct) / static_cast<float>(total) * 100.0f : 0.0f;
    if (correct == total)
        rank_ = 1;
    else if (10LL * correct >= 7LL * total)
        rank_ = 2;
    else
        rank_ = 3;
}

int TestGrade::tens() const {
    if (showsHundreds())
        return 0;
    return static_cast<int>(score_) / 10;
}

int TestGrade::units() const {
    return static_cast<int>(score_) % 10;
}
