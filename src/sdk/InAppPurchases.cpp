// The purchase stand-in: a confirmation, then the completed or failed notice.
#include "sdk/InAppPurchases.h"

#include "engine/scene/NoticeList.h"
#include "engine/time/Routine.h"
#include "sdk/ServiceHappenings.h"
#include "sdk/StandInHost.h"

namespace sdk {

namespace {

// Handles one purchase at a time through a per-thread pending flag and product name. Purchase
// raises the flag; Answer lowers it and notifies either the completed or the failed listeners. For
// the Player audience Answer is left to an outside call, otherwise AnswerIE makes it a frame
// later.
constexpr int kFailedIdBase = 1 << 24;

struct PurchaseState {
    PurchaseAudience audience = PurchaseAudience::Buys;
    bool pending = false;
    std::string product;
    engine::NoticeList<const std::string&> completed, failed;
};

PurchaseState& State() {
    thread_local PurchaseState state;
    return state;
}

void Report(const std::string& product, const char* outcome) {
    if (ServiceHappenings::Heard()) ServiceHappenings::Report({"purchase", {{"product", product}, {"outcome", outcome}}});
}

engine::Routine AnswerIE(bool buy) {
    co_await engine::NextFrame();
    InAppPurchases::Answer(buy);
}

}  // namespace

void InAppPurchases::Purchase(const std::string& productName) {
    PurchaseState& s = State();
    if (s.pending) {
        Report(productName, "ignored: another purchase is pending");
        return;
    }
    s.pending = true;
    s.product = productName;
    Report(productName, "asked");
    if (s.audience == PurchaseAudience::Player) return;
    // Whether to buy is settled here, so changing the audience before the next frame does not
    // alter this answer.
    if (StandInHost* host = StandInHost::Get()) host->StartRoutine(AnswerIE(s.audience == PurchaseAudience::Buys));
}

void InAppPurchases::Answer(bool buy) {
    PurchaseState& s = State();
    if (!s.pending) return;
    // Lowered before the notice goes out, so a listener may start another purchase from inside it.
    s.pending = false;
    // A copy, because such a new purchase overwrites s.product while listeners still hold a
    // reference to the name.
    const std::string product = s.product;
    Report(product, buy ? "completed" : "cancelled");
    (buy ? s.completed : s.failed).Notify(product);
}

int InAppPurchases::OnPurchaseCompleted(ProductNotice notice) { return State().completed.Add(std::move(notice)); }
int InAppPurchases::OnPurchaseFailed(ProductNotice notice) { return kFailedIdBase + State().failed.Add(std::move(notice)); }

// Both lists number their own listeners, so failed ids are raised by kFailedIdBase to tell them
// apart: 3 is removed from completed, 16777219 from failed as 3.
void InAppPurchases::Unsubscribe(int id) {
    if (id >= kFailedIdBase) State().failed.Remove(id - kFailedIdBase);
    else State().completed.Remove(id);
}

void InAppPurchases::SetAudience(PurchaseAudience audience) { State().audience = audience; }
PurchaseAudience InAppPurchases::Audience() { return State().audience; }
bool InAppPurchases::Pending() { return State().pending; }
// Keeps the last name after an answer, so it means something only while Pending is true.
const std::string& InAppPurchases::PendingProduct() { return State().product; }

void InAppPurchases::WorldEnded() {
    State().pending = false;
    State().product.clear();
}

// Subscribed listeners survive a reset.
void InAppPurchases::Reset() {
    State().audience = PurchaseAudience::Buys;
    State().pending = false;
    State().product.clear();
}

}  // namespace sdk
