// The scripted headless host: `lumora --headless [options]` runs the app without a window, driven by
// commands from a script or standard input.
#pragma once

#include <functional>
#include <string>

namespace headless {

// Runs the host with the program's arguments; returns the process exit status (0, 2, 3 or 4).
int run(int argc, char** argv);

// Writes the current frame as a PNG of the frame's size to `file`; false when it cannot be written.
using FrameWriter = std::function<bool(const std::string& file)>;
// The renderer installs its writer here; without one, `screenshot` fails with status 4.
void setFrameWriter(FrameWriter writer);
const FrameWriter& frameWriter();

}  // namespace headless
