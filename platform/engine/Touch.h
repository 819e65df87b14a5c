// One finger's touch as listeners see it: where it is now, where it was the event before, where it began.
#pragma once

#include "platform/engine/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    Vec2 location;       // now, in world (design) points
    Vec2 previous;       // at the event before (equal to location for a began)
    Vec2 startLocation;  // at the began
};

}  // namespace engine
