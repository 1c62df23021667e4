// Local stand-in for the store's in-app rating request of the mobile services package.
//
// Process-wide. The request reaches no store: it is counted (Requests(), for tests), reported as
// a happening, and its views show the stand-in's own small rating card. Main thread only.
#pragma once

namespace sdk {

class StoreReview {
public:
    StoreReview() = delete;

    static void RequestReview();
    // ---- the stand-in's own controls
    static int Requests();
    // The card asked for and not yet closed (the views read and close it).
    static bool CardShown();
    static void CloseCard();
    static void Reset();
};

}  // namespace sdk
