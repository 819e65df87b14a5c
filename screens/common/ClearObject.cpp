// Removal of an overlay element by tag.
#include "screens/common/ClearObject.h"

#include "platform/host/Log.h"

void clearObject(engine::Node& parent, int tag) {
    host::logf("main", "clear::%d", tag);
    engine::Node* child = parent.getChildByTag(tag);
    if (child == nullptr)
        return;
    parent.removeChild(child, true);
    host::logf("main", "remove");
}
