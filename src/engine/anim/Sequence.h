// Handle to a sequence: tweens, intervals and callbacks laid out on one timeline and played as one.
//
//   Sequence seq = Tween::NewSequence();
//   seq.Append(Tween::Move(a, p, 0.2f)).Join(Tween::Rotate(a, 90, 0.2f)).AppendInterval(0.1f)
//      .AppendCallback([] { ... }).OnComplete([] { ... });
//
// Append places a tween after everything already there; Join places it with the last appended
// (tween, interval or callback). A tween appended or joined stops playing by itself and is driven
// by the sequence from then on. The layout is fixed once the sequence has stepped: build it in the
// frame it was made. Appending a tween that already stepped, is inside another sequence, or is
// this sequence is refused with a warning in the log. However far one frame jumps, the parts end
// and the callbacks fire in the order of their moments.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/anim/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);

    // The Tween settings again, returning the Sequence so that chains keep building it. A
    // sequence's own ease is not used: its parts run on theirs.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> call) {
        Tween::OnComplete(std::move(call));
        return *this;
    }

private:
    friend class Tween;
    explicit Sequence(std::shared_ptr<TweenNode> node) : Tween(std::move(node)) {}
    // The sequence's node while its layout may still change; null (and a warning) otherwise.
    std::shared_ptr<TweenNode> Editable(const char* what) const;
    // Takes `tween` over at `start`; false (and a warning) when it may not be taken.
    bool Adopt(const Tween& tween, bool join);
};

}  // namespace engine
