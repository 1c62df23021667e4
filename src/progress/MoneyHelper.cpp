// The coin balance and its grouped text form.
#include "progress/MoneyHelper.h"

#include <cstdint>
#include <limits>

#include "engine/store/PreferenceStore.h"
#include "engine/scene/World.h"
#include "progress/StringDefine.h"
#include "services/EventDispatcher.h"
#include "services/EventID.h"

namespace progress {

int MoneyHelper::GetMoney() {
    engine::World* world = engine::World::Current();
    return world ? world->Prefs().GetInt(StringDefine::Coin, DefaultCoin) : DefaultCoin;
}

// Reads the balance afresh, adds and stores in one go. With no current world it returns before
// anything is stored or posted.
void MoneyHelper::AddMoney(int amount) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    // Added in 64 bits because int overflow is undefined: 2147483647 + 1 is held here as
    // 2147483648, then cut back to 2147483647 below.
    const std::int64_t sum = static_cast<std::int64_t>(GetMoney()) + amount;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    world->Prefs().SetInt(StringDefine::Coin, static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum)));
    // Posted after the store, so a listener that calls GetMoney reads the new balance.
    if (services::EventDispatcher* dispatcher = services::EventDispatcher::Instance())
        dispatcher->PostEvent(services::EventID::CoinChange, dispatcher, nullptr);
}

std::string MoneyHelper::MoneyFormat(int amount) {
    // The digit loop below does not run for zero and would leave an empty text.
    if (amount == 0) return "0";
    // The magnitude in 64 bits, so that the lowest int has one too.
    std::int64_t magnitude = amount < 0 ? -static_cast<std::int64_t>(amount) : amount;
    std::string reversed;
    int inGroup = 0;
    while (magnitude > 0) {
        // The separator waits until another digit is certain, so 123 gets none, while 1500 builds
        // "005.1" and is turned round at the end.
        if (inGroup == elGR.groupSize) {
            reversed.push_back(elGR.groupSeparator);
            inGroup = 0;
        }
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++inGroup;
    }
    if (amount < 0) reversed.push_back(elGR.negativeSign);
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string MoneyHelper::GetMoneyFormat() { return MoneyFormat(GetMoney()); }

}  // namespace progress
