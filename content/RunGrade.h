// The grade of a study run, the one rule both modes grade by: it picks the result screen's board,
// character, bubble, effect and voice.
#pragma once

// 1 when `right` equals `total` (every card remembered, every answer right), 2 for at least 70 % (compared
// exactly in integers: 10 x right >= 7 x total, so 7 of 10 meets the bar), 3 below.
int runGrade(int right, int total);
