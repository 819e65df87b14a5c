// The director: the running scene and its replacement (at once or through a 0.5 s fade), the frame loop
// and its five steps, the touch queue, the screen metrics and the render view. One per process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Key.h"
#include "platform/engine/KeyboardControl.h"
#include "platform/engine/Metrics.h"
#include "platform/engine/RenderView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

class Director {
public:
    // Seconds per frame: every host steps the app at exactly this rate.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Length of the fade between scenes.
    static constexpr float kFadeSeconds = 0.5f;

    static Director& shared();

    // --- scenes ---
    // Makes `scene` the running scene at once (the first scene, during start-up).
    void runWithScene(std::shared_ptr<Scene> scene);
    // Asks for `scene` to replace the running one at the start of the next frame; with `fade` through
    // a 0.5 s fade. A later request in the same frame wins.
    void replaceScene(std::shared_ptr<Scene> scene, bool fade = false);
    // The running scene (the incoming one while a fade runs), or null.
    Scene* runningScene() const { return running_.get(); }
    // While a fade runs: the scene going out (null otherwise) and the progress 0..1 (frames done / 30).
    Scene* outgoingScene() const { return outgoing_.get(); }
    float fadeProgress() const;
    bool isFading() const { return outgoing_ != nullptr; }

    // --- the frame loop ---
    // One frame: (1) a pending replacement takes effect, (2) queued touches are delivered (dropped while a
    // fade runs), (3) actions, timers and per-frame steps advance, (4) the frame is drawn, (5) nodes
    // removed during the frame are destroyed. Does nothing while the loop is stopped.
    void stepFrame();
    // The number of the last frame run (0 before the first).
    std::int64_t frame() const { return frame_; }
    // Stops / restarts the frame loop (background and foreground).
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }
    // Frame interval asked for by the app (the hosts step at 1/60 s whatever it says).
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    // The performance overlay switch.
    void setShowStats(bool on) { showStats_ = on; }
    bool showsStats() const { return showStats_; }
    // What step (4) does (the renderer installs it); nothing by default.
    void setFrameDrawer(std::function<void()> drawer) { drawer_ = std::move(drawer); }
    // Called as each running frame begins, before step (1) (a host timing its frames installs it).
    void setFrameBegin(std::function<void()> begin) { begin_ = std::move(begin); }

    // --- input ---
    // Queues a touch event at a design point; it is delivered in the next frame.
    void queueTouch(TouchPhase phase, Vec2 location);
    // Queues a key press, handled in the next frame after the touches: a key that presses a button
    // touches down at its centre in that frame and up in the one after (a tap), so one press is handled
    // per frame and the keys behind it wait. Keys are dropped while a fade runs or a finger is down.
    void queueKey(KeyPress press);
    // Queues a press of `button` as a key bound to it would press it (the screen-reader mirror's way in):
    // nothing happens when it is gone or no touch can reach it by then.
    void queuePress(std::weak_ptr<Node> button);
    // The keyboard's focus and its ring.
    KeyboardControl& keyboard() { return keyboard_; }
    // The buttons a key or Tab can reach now, in reading order (empty without a running scene).
    std::vector<Node*> focusOrder();
    // The button the focus ring is drawn around now, or null (no key pressed since the last touch, no
    // focus, or the focused button cannot be reached).
    Node* focusRing();
    // True when a touch beginning at the centre of `node` would act on it now.
    bool isReachable(const Node& node);
    // The running scene's listeners as a new touch would find them now (none without a scene), to ask
    // many times what a touch would reach.
    TouchDispatcher::Targets touchTargets();
    // A text for screen readers to announce politely (a new question, a judgement, a result); kept until
    // taken.
    void announce(std::string text);
    // The announcements since the last call, oldest first.
    std::vector<std::string> takeAnnouncements();

    // --- metrics and the view ---
    // The metrics of the frame now: what a screen built now lays itself out against.
    Metrics& metrics() { return metrics_; }
    const Metrics& metrics() const { return metrics_; }
    // The metrics the running scene is shown by: the frame now, with the visible area of the frame that
    // scene was laid out for (the same as metrics() unless the frame changed shape since). Touches in frame
    // pixels map to points through these, and the screen-reader mirror places its elements by them.
    Metrics shownMetrics() const;
    // The render view, or null before one is installed.
    RenderView* renderView() const { return view_.get(); }
    // Installs `view`; the metrics take its frame size.
    void setRenderView(std::shared_ptr<RenderView> view);

    // --- ownership ---
    // Keeps `node` alive until the end of the current frame (removed nodes, replaced scenes).
    void releaseAtFrameEnd(std::shared_ptr<Node> node);

    // Back to the state of a new process: no scenes, frame 0, loop running, default metrics, no view.
    void reset();

private:
    struct QueuedTouch {
        TouchPhase phase;
        Vec2 location;
    };
    // A queued key press, or a press of one button.
    struct QueuedInput {
        KeyPress key;
        std::weak_ptr<Node> button;
        bool isPress = false;
    };
    // Keys and presses kept waiting at most (a held key's repeats beyond it are dropped).
    static constexpr std::size_t kMaxQueuedInputs = 8;
    // Announcements kept untaken at most (the oldest go first).
    static constexpr std::size_t kMaxAnnouncements = 16;
    void applyPendingScene();
    void handleInputs();
    void advanceNodes();
    void finishFade();

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> outgoing_;
    std::shared_ptr<Scene> pending_;
    bool pendingFade_ = false;
    int fadeFrames_ = 0;
    std::int64_t frame_ = 0;
    bool loopRunning_ = true;
    double frameInterval_ = kFrameSeconds;
    bool showStats_ = false;
    std::function<void()> drawer_;
    std::function<void()> begin_;
    std::vector<QueuedTouch> touches_;
    TouchDispatcher dispatcher_;
    std::vector<QueuedInput> inputs_;
    KeyboardControl keyboard_;
    bool releasePending_ = false;  // a key's tap touched down last frame and lifts this frame
    Vec2 releaseAt_;
    std::vector<std::string> announcements_;
    Metrics metrics_;
    std::shared_ptr<RenderView> view_;
    std::vector<std::shared_ptr<Node>> graveyard_;
};

}  // namespace engine
