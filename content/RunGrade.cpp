// The 70 % rule of the result screens.
#include "content/RunGrade.h"

int runGrade(int right, int total) {
    if (right == total)
        return 1;
    // At least 70 %, compared exactly: 7 of 10 meets the bar.
    if (10LL * right >= 7LL * total)
        return 2;
    return 3;
}
