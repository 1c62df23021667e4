// The coin balance, kept in the preference store under "Coin", and its text form.
//
// Called from the screens (coin texts, buying a skin, paying a reward) on the main thread. Nothing
// is cached: every read goes to the store of World::Current(). Without a current world the
// balance reads as DefaultCoin and changes are dropped.
#pragma once

#include <string>

namespace progress {

class MoneyHelper {
public:
    // The number conventions a coin text is written in, whatever the device's own culture.
    struct NumberCulture {
        const char* name;
        char groupSeparator;
        char negativeSign;
        int groupSize;
    };
    // Spanish (Spain): 1.234.567. Held as a constant of ours rather than a std::locale, which a
    // device (or a Debian image) may not have installed.
    static constexpr NumberCulture elGR{"es-ES", '.', '-', 3};

    static constexpr int DefaultCoin = 0;

    static int GetMoney();
    // Adds a signed amount (negative spends; callers check the balance first), stores it and
    // posts CoinChange with the dispatcher as sender and no parameter. The sum stops at the int
    // limits instead of wrapping round, so a huge reward can never turn a balance negative.
    static void AddMoney(int amount);
    // "0" for 0; otherwise digits grouped by three from the right with a full stop between
    // groups and a leading minus sign for negative amounts: 1500 → "1.500", -1234 → "-1.234".
    static std::string MoneyFormat(int amount);
    static std::string GetMoneyFormat();
};

}  // namespace progress
