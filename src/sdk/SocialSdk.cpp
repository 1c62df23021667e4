// The social SDK stand-in: a start on the next frame, activations counted, no one signed in.
#include "sdk/SocialSdk.h"

#include "engine/time/Routine.h"
#include "sdk/ServiceHappenings.h"
#include "sdk/StandInHost.h"

namespace sdk {

namespace {

// State shared by the static methods and the start routine, one per thread. Init only counts the
// request and starts InitIE; initialized changes a frame later, when that routine resumes.
struct SocialState {
    bool initialized = false;
    bool initSucceeds = true;
    int initRequests = 0;
    int activations = 0;
    std::optional<AccessToken> token;
};

SocialState& State() {
    thread_local SocialState state;
    return state;
}

void Report(const char* call, const char* outcome) {
    if (ServiceHappenings::Heard()) ServiceHappenings::Report({"social", {{"call", call}, {"outcome", outcome}}});
}

engine::Routine InitIE(std::function<void()> done) {
    co_await engine::NextFrame();
    // initSucceeds is read on resuming, so a SetInitSucceeds made after Init but before the next
    // frame still decides the outcome.
    State().initialized = State().initSucceeds;
    Report("init", State().initialized ? "initialised" : "failed");
    // Called after a failed start too, so the callback has to ask IsInitialized; an empty callback
    // is skipped.
    if (done) done();
}

}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete) {
    ++State().initRequests;
    if (StandInHost* host = StandInHost::Get()) host->StartRoutine(InitIE(std::move(onInitComplete)));
}

void SocialSdk::ActivateApp() {
    ++State().activations;
    Report("activate app", "reported");
}

bool SocialSdk::IsLoggedIn() { return State().token.has_value(); }
// Points into the thread's own state: a later SignIn changes what it shows, and it must not be
// kept across Reset.
const AccessToken* SocialSdk::CurrentAccessToken() { return State().token ? &*State().token : nullptr; }
void SocialSdk::SetInitSucceeds(bool succeeds) { State().initSucceeds = succeeds; }
void SocialSdk::SignIn(const AccessToken& token) { State().token = token; }
int SocialSdk::InitRequests() { return State().initRequests; }
int SocialSdk::Activations() { return State().activations; }

void SocialSdk::Reset() { State() = SocialState{}; }

}  // namespace sdk
