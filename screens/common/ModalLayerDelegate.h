// What a screen that opens the confirmation dialog implements: the dialog's "yes".
#pragma once

class ModalLayerDelegate {
public:
    // The learner answered yes; runs before the dialog removes itself. The base does nothing.
    virtual void result() {}

protected:
    ~ModalLayerDelegate() = default;  // never deleted through this interface
};
