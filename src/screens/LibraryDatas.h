// The library catalogue: every creature and character the library can list, in authored order.
//
// Loaded from content ("library.json") when the library screen is built. The loader returns the
// catalogue or an error text in words and never throws: a broken file, a figure that does not
// load, or a skin the figure lacks leaves the library unavailable and touches nothing else (the
// profile is never read or written here).
//
// File shape: {"data": {"Lich": {"name": "Lich", "icon": "portrait_enemy_lich", "levelUnlock": 1,
//                                "des1": "...", "des2": "...", "figure": "skeletons/enemy_lich.json",
//                                "skin": ""}, ...}}
// Keys are LibEntityType member names, each at most once; name is a non-empty text; icon names a
// painted sprite; levelUnlock is a whole number from 1 up; des1 and des2 are texts; figure is the
// content path of a skeleton figure that has an "idle" animation; skin is one of that figure's
// skins, or empty or absent for none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Result.h"
#include "engine/anim/SkeletonData.h"
#include "screens/LibraryInfo.h"

namespace engine {
class Resources;
}

namespace screens {

// LibEntityType → LibraryInfo, iterated in authored order.
using LibraryData = std::vector<std::pair<LibEntityType, LibraryInfo>>;

class LibraryDatas {
public:
    static constexpr const char* DefaultPath = "library.json";
    // The size of a list icon in world units (180 canvas units at native size).
    static constexpr float kIconSize = 1.8f;

    // A figure by content path, or an error text. Load passes one that reads each file once.
    using FigureSource = std::function<engine::Result<engine::SkeletonDataPtr>(const std::string& path)>;

    static engine::Result<LibraryDatas> Load(const engine::Resources& resources, const std::string& path = DefaultPath);
    static engine::Result<LibraryDatas> Parse(std::string_view text, const FigureSource& figures);

    LibraryData data;

    // The entry of `type`, or null.
    const LibraryInfo* GetLibInfo(LibEntityType type) const;
};

}  // namespace screens
