// The shop's price text.
#include "screens/ShopInfo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace screens {

std::string PriceText(float price) {
    // The fewest decimals that read back as the same float: what the price's author wrote
    // (0.99, 4.5, 2), never the float's binary tail (0.9900000095).
    char text[64] = "0";
    // A catalogue may say -0; a price never shows a minus sign.
    if (price == 0) price = 0;
    if (std::isfinite(price)) {
        for (int decimals = 0; decimals <= 9; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(price));
            if (std::strtof(text, nullptr) == price) break;
        }
    }
    return std::string(text) + "$";
}

}  // namespace screens
