// The frame loop in its five steps, scene replacement and the end-of-frame release of removed nodes.
#include "platform/engine/Director.h"

#include "platform/engine/Action.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"

namespace engine {

// Drives the app one frame at a time. Between frames, requests collect in pending_, touches_,
// inputs_ and graveyard_; stepFrame works through them in a fixed order, so a scene change, a
// touch or a node's destruction happens at a known point of the frame. Key presses become taps
// that go through the same dispatcher as real touches, with the lift held over to the next frame
// in releasePending_ and releaseAt_.
Director& Director::shared() {
    static Director director;
    // Runs once, after director is constructed, so the recorder takes its frame numbers from this
    // object.
    static bool wired = [] {
        host::Recorder::shared().setFrameSource([] { return director.frame(); });
        return true;
    }();
    (void)wired;
    return director;
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        host::log(host::LogLevel::Error, "engine", "runWithScene: no scene");
        return;
    }
    // With a scene already running, the change waits for the next frame and has no fade.
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::replaceScene(std::shared_ptr<Scene> scene, bool fade) {
    if (!scene) {
        host::log(host::LogLevel::Error, "engine", "replaceScene: no scene");
        return;
    }
    // A request overtaken by a later one never entered; its scene is kept until the end of the
    // frame instead of being destroyed inside this call.
    if (pending_)
        graveyard_.push_back(pending_);
    pending_ = std::move(scene);
    pendingFade_ = fade;
}

// Reads 1 when no fade runs. With 30 frames to a fade, 15 frames done give 0.5.
float Director::fadeProgress() const {
    if (!outgoing_)
        return 1.0f;
    return static_cast<float>(fadeFrames_) / static_cast<float>(Action::framesFor(kFadeSeconds));
}

void Director::applyPendingScene() {
    if (!pending_)
        return;
    // Emptying pending_ before the scene hooks run lets a replaceScene call from onEnter stand as
    // a new request for the next frame.
    std::shared_ptr<Scene> next = std::move(pending_);
    pending_.reset();
    // There is room for one outgoing scene, so a fade still running is cut short.
    if (outgoing_)
        finishFade();
    // Touches are cancelled while the old scene is still the running one, before its onExit.
    dispatcher_.cancelAll();
    std::shared_ptr<Scene> old = std::move(running_);
    running_ = std::move(next);
    if (old) {
        if (old->isRunning())
            old->onExit();
        if (pendingFade_) {
            outgoing_ = std::move(old);
            fadeFrames_ = 0;
        } else {
            graveyard_.push_back(std::move(old));
        }
    }
    running_->onEnter();
}

static void collectTree(const std::shared_ptr<Node>& node, std::vector<std::shared_ptr<Node>>& out) {
    out.push_back(node);
    for (const auto& child : node->children())
        collectTree(child, out);
}

// Steps a snapshot of the tree, parents before children. The shared pointers keep each node alive
// if a step removes it, the isRunning check skips nodes stopped before their turn, and nodes added
// meanwhile wait for the next frame.
void Director::advanceNodes() {
    if (!running_)
        return;
    std::vector<std::shared_ptr<Node>> nodes;
    collectTree(running_, nodes);
    for (const auto& node : nodes) {
        if (node->isRunning())
            node->stepFrame();
    }
}

void Director::finishFade() {
    graveyard_.push_back(std::move(outgoing_));
    outgoing_.reset();
    fadeFrames_ = 0;
}

void Director::stepFrame() {
    if (!loopRunning_)
        return;
    // Counted before anything else runs, so work in the first frame sees frame 1.
    ++frame_;
    if (begin_)
        begin_();
    // (1) the replacement asked for earlier
    applyPendingScene();
    // (2) touches since the last frame; none reach a scene while a fade runs
    std::vector<QueuedTouch> touches = std::move(touches_);
    // Touches queued during delivery land in the emptied queue and wait for the next frame.
    touches_.clear();
    if (!isFading()) {
        // Last frame's key tap lifts before new touches and keys are handled, so two taps do not
        // overlap.
        if (releasePending_ && running_)
            dispatcher_.dispatch(*running_, TouchPhase::Ended, releaseAt_);
        releasePending_ = false;
        for (const QueuedTouch& t : touches) {
            if (!running_)
                continue;
            if (t.phase == TouchPhase::Began)
                keyboard_.touched();
            dispatcher_.dispatch(*running_, t.phase, t.location);
        }
        handleInputs();
    } else {
        releasePending_ = false;
        inputs_.clear();
    }
    // (3) actions, timers, per-frame steps
    advanceNodes();
    // The count rises before drawing: the first frame of a fade draws at 1/30, and the 30th draws
    // the new scene alone.
    if (outgoing_ && ++fadeFrames_ >= Action::framesFor(kFadeSeconds))
        finishFade();
    // (4) drawing
    if (drawer_)
        drawer_();
    // (5) nodes removed during the frame
    while (!graveyard_.empty()) {
        // Destroying a node may hand over further nodes through releaseAtFrameEnd. They go into
        // the emptied graveyard_, not the list being cleared, and the loop runs until none are
        // left.
        std::vector<std::shared_ptr<Node>> dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

void Director::queueTouch(TouchPhase phase, Vec2 location) {
    touches_.push_back({phase, location});
}

void Director::queueKey(KeyPress press) {
    if (inputs_.size() < kMaxQueuedInputs)
        inputs_.push_back({press, {}, false});
}

void Director::queuePress(std::weak_ptr<Node> button) {
    if (inputs_.size() < kMaxQueuedInputs)
        inputs_.push_back({{}, std::move(button), true});
}

void Director::handleInputs() {
    // Keys do not mix with a finger that is down: the waiting ones are dropped, not postponed.
    if (!running_ || dispatcher_.touchInProgress()) {
        inputs_.clear();
        return;
    }
    std::size_t used = 0;
    // Inputs are used up until one starts a touch. With Tab, Enter, Enter queued and a button
    // focused, Tab moves the focus, the first Enter touches down, and the second stays queued for
    // the next frame.
    while (used < inputs_.size() && !dispatcher_.touchInProgress()) {
        // Copied, because a handler may queue another key and so move the vector's storage.
        QueuedInput input = inputs_[used++];
        Node* target = nullptr;
        if (input.isPress) {
            auto node = input.button.lock();
            if (node && isReachable(*node))
                target = node.get();
        } else {
            target = keyboard_.handle(*running_, dispatcher_, input.key);
        }
        if (target == nullptr)
            continue;
        // The point is stored so that the lift lands where the tap began, even if the button moves
        // in between.
        releaseAt_ = KeyboardControl::pressPoint(*target);
        releasePending_ = true;
        dispatcher_.dispatch(*running_, TouchPhase::Began, releaseAt_);
    }
    inputs_.erase(inputs_.begin(), inputs_.begin() + static_cast<std::ptrdiff_t>(used));
}

Node* Director::focusRing() {
    if (!running_ || isFading() || !keyboard_.ringShown())
        return nullptr;
    return keyboard_.focused(*running_, dispatcher_);
}

std::vector<Node*> Director::focusOrder() {
    return running_ ? KeyboardControl::focusOrder(*running_, dispatcher_) : std::vector<Node*>{};
}

TouchDispatcher::Targets Director::touchTargets() {
    return running_ ? dispatcher_.targets(*running_) : TouchDispatcher::Targets();
}

bool Director::isReachable(const Node& node) {
    return running_ && KeyboardControl::reachable(*running_, dispatcher_, node);
}

void Director::announce(std::string text) {
    if (text.empty())
        return;
    // At the limit of 16 the oldest text gives way, whereas a full input queue refuses the
    // newcomer.
    if (announcements_.size() >= kMaxAnnouncements)
        announcements_.erase(announcements_.begin());
    announcements_.push_back(std::move(text));
}

std::vector<std::string> Director::takeAnnouncements() {
    std::vector<std::string> out = std::move(announcements_);
    announcements_.clear();
    return out;
}

void Director::setRenderView(std::shared_ptr<RenderView> view) {
    view_ = std::move(view);
    if (view_)
        metrics_.setFrameSize(view_->frameSize());
}

Metrics Director::shownMetrics() const {
    return running_ ? metrics_.laidOutFor(running_->layoutFrame()) : metrics_;
}

void Director::releaseAtFrameEnd(std::shared_ptr<Node> node) {
    if (node)
        graveyard_.push_back(std::move(node));
}

// The running scene gets its onExit while the view, metrics and other scenes are still in place;
// only then is everything dropped.
void Director::reset() {
    dispatcher_.reset();
    if (running_ && running_->isRunning())
        running_->onExit();
    running_.reset();
    outgoing_.reset();
    pending_.reset();
    graveyard_.clear();
    touches_.clear();
    inputs_.clear();
    keyboard_.reset();
    releasePending_ = false;
    announcements_.clear();
    pendingFade_ = false;
    fadeFrames_ = 0;
    frame_ = 0;
    loopRunning_ = true;
    frameInterval_ = kFrameSeconds;
    showStats_ = false;
    drawer_ = nullptr;
    begin_ = nullptr;
    metrics_ = Metrics();
    view_.reset();
}

}  // namespace engine
