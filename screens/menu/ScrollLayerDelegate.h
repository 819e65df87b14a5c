// What the chapter list needs from the screen that holds it: the reset dialog, the saved scroll position
// and the recommendation window all live outside the list.
#pragma once

class ScrollLayerDelegate {
public:
    // A section's reset button was released: ask the learner to confirm. The base does nothing.
    virtual void resetWindowAppear() {}
    // The list is about to be left for a mode: remember where it is scrolled to. The base does nothing.
    virtual void saveScrollPosition() {}
    // The learner's test results reached a milestone: show the recommendation. The base does nothing.
    virtual void recomendWindowAppear() {}

protected:
    ~ScrollLayerDelegate() = default;  // never deleted through this interface
};
