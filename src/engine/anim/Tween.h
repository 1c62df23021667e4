// Handles to tweens: the factories game code calls (move, rotate, scale, colour, any value) and
// the settings, kill and wait a tween offers.
//
// A tween plays as soon as it is made, steps in step 5 of the frame (World.h), and by default
// runs in scaled time on an out-quad ease. Its start values are read when it first steps past its
// delay, so a tween made now and delayed starts from wherever its object is when the delay ends.
// Settings (ease, delay, loops, clock) apply to a tween made this frame; set them before the tween
// is appended to a sequence.
//
// A Tween is a weak handle: copy it freely and keep it after the tween ended or was killed; every
// call on an ended tween does nothing and IsActive() reads false. A tween of an object (a scene
// object or a behaviour such as a sprite renderer) is dropped silently once that object is destroyed,
// without its OnComplete.
//
//   co_await Tween::Move(obj, target, 0.2f);          // inside a Routine
//   Tween t = Tween::MoveX(obj, 3, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Object;
class SceneObject;
class Sequence;
class TweenNode;

class Tween {
public:
    // Writes a value at an eased progress in [0, 1]; see Custom.
    using Writer = std::function<void(float)>;

    Tween() = default;

    // ---- transform tweens; an absent object gives an empty handle
    static Tween Move(Ref<SceneObject> object, Vector3 endWorld, float duration);
    static Tween MoveLocal(Ref<SceneObject> object, Vector3 endLocal, float duration);
    // One axis only, so an X and a Y tween of the same object can run together.
    static Tween MoveX(Ref<SceneObject> object, float endWorldX, float duration);
    static Tween MoveY(Ref<SceneObject> object, float endWorldY, float duration);
    static Tween MoveLocalX(Ref<SceneObject> object, float endLocalX, float duration);
    static Tween MoveLocalY(Ref<SceneObject> object, float endLocalY, float duration);
    // World rotation about z in degrees, interpolated as plain numbers (no shortest way round).
    static Tween Rotate(Ref<SceneObject> object, float endWorldDegrees, float duration);
    static Tween Scale(Ref<SceneObject> object, Vector3 endLocalScale, float duration);
    static Tween Scale(Ref<SceneObject> object, float endUniformScale, float duration);

    // ---- any value reached through a getter and a setter, owned by `owner`: the tween is
    // dropped when the owner is destroyed and is killed by KillTweensOf(owner). This is what a
    // sprite renderer's colour and alpha helpers are built on. An absent owner gives an empty handle.
    static Tween To(Ref<Object> owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration);
    static Tween To(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);

    // ---- the general form: `begin` is called once, when the tween first runs past its delay; it
    // reads whatever start values it needs and returns the writer, which is then called with the
    // eased progress every step (exactly 1 on the last). An empty `owner` means the tween belongs
    // to no object and only ends by time or Kill.
    static Tween Custom(Ref<Object> owner, std::function<Writer()> begin, float duration);

    // An empty sequence, playing; build it in the frame it was made (see Sequence.h).
    static Sequence NewSequence();

    // ---- settings; each returns the handle for chaining
    Tween& SetEase(Ease ease);
    // `loops` passes in all; -1 is endless (one pass when inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: run on unscaled time, untouched by the world's time scale.
    Tween& SetUpdate(bool unscaledTime);
    // Replaces any earlier callback. Fires once, when the last pass ends or on Kill(true).
    Tween& OnComplete(std::function<void()> call);

    // Stops the tween where it is; with `complete` it first jumps to its end value (an endless one
    // to the end of its current pass) and fires OnComplete. A tween inside a sequence is only
    // silenced: it stops writing, and the sequence keeps its timing.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Delay included; with `includeLoops` every pass (infinity when endless), otherwise one.
    float Duration(bool includeLoops = true) const;

    // Resumes a routine once the tween is no longer active (ended, killed or dropped), in the
    // frame after that happened.
    WaitUntil Wait() const;
    WaitUntil operator co_await() const { return Wait(); }

protected:
    explicit Tween(std::shared_ptr<TweenNode> node);
    std::shared_ptr<TweenNode> Lock() const { return node_.lock(); }

private:
    friend class Sequence;
    // Hands a new node to the current world's TweenManager; an empty handle when there is no world.
    static Tween Launch(std::shared_ptr<TweenNode> node);
    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine

// Sequence derives from Tween; pulled in here so that NewSequence() is usable wherever Tween is.
#include "engine/anim/Sequence.h"
