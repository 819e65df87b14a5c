// Removal of an overlay element by tag, as the question scenes tear down their result screens.
#pragma once

#include "platform/engine/Node.h"

// Removes the first direct child of `parent` with `tag`, stopping its actions and timers; nothing happens
// when there is none. Logs "clear::<tag>", and "remove" when a child went.
void clearObject(engine::Node& parent, int tag);
