// Local stand-in for the purchase part of the mobile services package: a purchase by product name,
// a confirmation the player answers, and the completed or failed notice.
//
// Process-wide. No money moves: Purchase opens a confirmation ("Buy NAME?") that is answered Buy
// or Cancel; Buy sends the completed notice with the product, Cancel the failed notice. Who
// answers is the audience: on the desktop the player (through the sheet the purchase view
// shows), headless an audience that buys or cancels on the next frame. A purchase asked for while
// another is pending is ignored. Main thread only; tests call Reset.
#pragma once

#include <functional>
#include <string>

namespace sdk {

enum class PurchaseAudience { Player, Buys, Cancels };

class InAppPurchases {
public:
    using ProductNotice = std::function<void(const std::string& productName)>;

    InAppPurchases() = delete;

    static void Purchase(const std::string& productName);
    static int OnPurchaseCompleted(ProductNotice notice);
    static int OnPurchaseFailed(ProductNotice notice);
    static void Unsubscribe(int id);

    // ---- the stand-in's own controls and what its sheet reads
    static void SetAudience(PurchaseAudience audience);  // Buys unless set otherwise
    static PurchaseAudience Audience();
    static bool Pending();
    static const std::string& PendingProduct();
    // The answer to the pending confirmation; nothing when none is pending.
    static void Answer(bool buy);
    static void Reset();
    // The World the sheet showed in has ended: the pending purchase is dropped without a notice.
    static void WorldEnded();
};

}  // namespace sdk
