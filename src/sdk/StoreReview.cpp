// The rating stand-in: counted and reported.
#include "sdk/StoreReview.h"

#include "sdk/ServiceHappenings.h"

namespace sdk {

namespace {
// The count and the card are separate: closing the card leaves the count, and only Reset clears
// both.
thread_local int g_requests = 0;
thread_local bool g_card = false;
}  // namespace

void StoreReview::RequestReview() {
    ++g_requests;
    // A flag, not a counter: repeated requests share one card, and one CloseCard dismisses it.
    g_card = true;
    if (ServiceHappenings::Heard()) ServiceHappenings::Report({"review", {{"call", "request review"}}});
}

int StoreReview::Requests() { return g_requests; }
bool StoreReview::CardShown() { return g_card; }
void StoreReview::CloseCard() { g_card = false; }

void StoreReview::Reset() {
    g_requests = 0;
    g_card = false;
}

}  // namespace sdk
