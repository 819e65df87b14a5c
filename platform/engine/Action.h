// A behaviour that runs on a node over a whole number of frames (or none), advanced once per frame.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
public:
    // Frames an action of `seconds` lasts: the first whole frame count reaching it at 60 per second.
    static int framesFor(float seconds);

    virtual ~Action() = default;

    // Binds the action to its node (before the first advance).
    void setTarget(Node* target) { target_ = target; }
    Node* target() const { return target_; }
    // One frame. On the first call the action starts and does its zero-time work (instant steps at its
    // beginning), then, unless that finished it, it steps one frame.
    void advance();
    // Starts the action and does its zero-time work without taking a frame (composites use it for a step
    // that follows one ending in this frame).
    void startNow();
    // True when nothing is left to do.
    virtual bool isDone() const = 0;
    // Total frames, or -1 for an action that never ends.
    virtual int frames() const = 0;
    // A fresh copy that has not started.
    virtual std::unique_ptr<Action> clone() const = 0;
    // Forgets progress so that the next advance starts again from the target's current state.
    virtual void restart() { started_ = false; }
    bool hasStarted() const { return started_; }
    // Marks the action stopped; its node drops it.
    void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

protected:
    // Reads the target's starting state.
    virtual void onStart() {}
    // Does the work due without time passing (an instant step; the instant steps of a sequence up to its
    // first timed one). The default does nothing.
    virtual void settle() {}
    // Advances by one frame (only called on a started action that is not done).
    virtual void onStep() = 0;

    Node* target_ = nullptr;

private:
    bool started_ = false;
    bool stopped_ = false;
};

}  // namespace engine
