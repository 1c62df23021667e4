// The in-game hint: from level 2 on, a button that shows the next move of a shortest win from the
// board as it stands, with the tutorial's ring and sweeping hand on the tower to drag and in the
// direction to drag it; when no win can be reached any more, a short dialogue offers to play the
// level again. A hint is paid with a rewarded video (label "Hint") when one is ready, otherwise with
// kPrice coins; each one asked for reports a "Hint" analytics event with the level.
//
// Contract: one per game scene, reached through `instance`; the scene's builder sets `hintBtn`.
// Works only while an app has installed a HintSearch; without one the button stays hidden. The
// search runs off the frame loop; this behaviour polls it once a frame.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "tutorial/HintSearch.h"

namespace engine::ui {
class Button;
class Text;
}

namespace tutorial {

class GameHint : public engine::Behaviour {
public:
    static thread_local GameHint* instance;
    static constexpr int kPrice = 30;
    static constexpr int kFirstLevel = 2;
    static const char* const kNoWinText;
    static const char* const kNotPaidText;
    // The button's label while the answer is worked out (it takes no press meanwhile).
    static const char* const kSearchingLabel;

    engine::Ref<engine::ui::Button> hintBtn;

    // The button's handler: pays, then asks.
    void HintClicked();
    // Asks for a hint now, without paying (the payment's follow-up, tests).
    void Ask();
    bool Searching() const { return searching_; }
    // The last answer shown, if any.
    const std::optional<HintAnswer>& LastAnswer() const { return last_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int Level() const;
    void Show(const HintAnswer& answer);
    void SetSearching(bool searching);
    bool searching_ = false;
    engine::Ref<engine::ui::Text> label_;
    std::string idleLabel_;
    std::optional<HintAnswer> last_;
};

}  // namespace tutorial
