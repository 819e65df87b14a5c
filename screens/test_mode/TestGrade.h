// How a test run is graded: the percentage shown in big digits and the rank that picks the result
// screen's board, character, balloon, effect and voice.
#pragma once

class TestGrade {
public:
    // The grade of `correct` right answers out of `total` questions.
    TestGrade(int correct, int total);

    // correct / total x 100 in single precision, not rounded; 0 for a run without questions.
    float score() const { return score_; }
    // runGrade: 1 every answer right; 2 at least 70 % right (compared exactly); else 3.
    int rank() const { return rank_; }

    // The three score digits: whether each is shown and its text.
    bool showsHundreds() const { return score_ >= 100; }
    bool showsTens() const { return score_ >= 10; }
    // The tens of the truncated score (0 for a full score, whose hundreds digit shows 1).
    int tens() const;
    // The units of the truncated score.
    int units() const;

private:
    float score_;
    int rank_;
};
