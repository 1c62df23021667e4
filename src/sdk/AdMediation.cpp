// The ad-mediation stand-in: pause flags recorded, show failures on request.
#include "sdk/AdMediation.h"

#include "engine/scene/NoticeList.h"
#include "sdk/ServiceHappenings.h"

namespace sdk {

namespace {
// Keeps the mediation state per thread: the pause flags passed in, one pending failure and the
// show-failed listeners. FailNextShow arms the failure and TakeFailure consumes it, but neither
// tells the listeners. That takes a separate call to NotifyShowFailed.
struct MediationState {
    std::vector<bool> pauseFlags;
    bool failNext = false;
    engine::NoticeList<const AdError&> showFailed;
};
MediationState& State() {
    thread_local MediationState state;
    return state;
}
}  // namespace

void AdMediation::OnApplicationPause(bool paused) {
    State().pauseFlags.push_back(paused);
    if (ServiceHappenings::Heard())
        ServiceHappenings::Report({"ad", {{"sdk", "AdMediation"}, {"call", "application pause"}, {"paused", paused ? "true" : "false"}}});
}

int AdMediation::OnInterstitialAdShowFailed(ShowFailedNotice notice) { return State().showFailed.Add(std::move(notice)); }
void AdMediation::Unsubscribe(int id) { State().showFailed.Remove(id); }
void AdMediation::FailNextShow() { State().failNext = true; }

// Reading clears the flag, so one FailNextShow fails one show; arming it twice before a take still
// counts once.
bool AdMediation::TakeFailure() {
    const bool fail = State().failNext;
    State().failNext = false;
    return fail;
}

void AdMediation::NotifyShowFailed(const AdError& error) { State().showFailed.Notify(error); }
const std::vector<bool>& AdMediation::PauseFlags() { return State().pauseFlags; }

// Listeners stay subscribed across a reset; Unsubscribe removes them.
void AdMediation::Reset() {
    State().pauseFlags.clear();
    State().failNext = false;
}

}  // namespace sdk
