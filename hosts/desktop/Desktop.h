// The desktop host: `lumora [--frame WxH] [--data-dir DIR] [--assets DIR] [--screenshot FILE [--frames N]]`
// runs the app in a window of a phone's proportions.
#pragma once

namespace desktop {

// Runs the window until it is closed; returns the process exit status (0, 1 without a display, 2 for a bad
// option, 4 when the screenshot cannot be written).
int run(int argc, char** argv);

}  // namespace desktop
