// Reading the library catalogue from its JSON content file, with its figures, errors in words.
#include "screens/LibraryDatas.h"

#include <map>

#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace screens {

namespace {

// Returns an error text, empty on success. `out` is written only when a text was read, so an
// absent optional field keeps its default. An optional field may be an empty text, but a number
// there is still an error.
std::string ReadText(const engine::JsonValue& value, const char* field, bool required, std::string& out) {
    const engine::JsonValue& v = value[field];
    if (v.IsNull() && !required) return {};
    if (!v.IsString()) return std::string(field) + " must be a text";
    if (required && v.AsString().empty()) return std::string(field) + " must not be empty";
    out = v.AsString();
    return {};
}

// Fills `info` from one catalogue member; returns an error text, empty when the entry is good.
std::string ReadEntry(const std::string& key, const engine::JsonValue& value,
                      const LibraryDatas::FigureSource& figures, LibraryInfo& info) {
    const std::string where = "entry '" + key + "': ";
    if (!value.IsObject()) return where + "expected an object";
    const auto type = LibEntityTypeFromName(key);
    if (!type) return where + "not a library creature (Crusader, Soldier, ... Zeus)";
    info.libEntityType = *type;

    // Each read runs only while `why` is empty, so the first bad field is the one reported.
    std::string why = ReadText(value, "name", true, info.name);
    if (why.empty()) why = ReadText(value, "des1", false, info.des1);
    if (why.empty()) why = ReadText(value, "des2", false, info.des2);
    if (why.empty()) why = ReadText(value, "skin", false, info.skinName);
    if (!why.empty()) return where + why;

    std::string icon;
    if (!(why = ReadText(value, "icon", true, icon)).empty()) return where + why;
    info.iconSp = engine::Sprite::Create(icon, {LibraryDatas::kIconSize, LibraryDatas::kIconSize});

    constexpr int kNotWhole = -1;
    // The fallback is itself below 1, so the one test that refuses 0 also refuses a value AsInt
    // could not read.
    info.levelUnlock = value["levelUnlock"].AsInt(kNotWhole);
    if (info.levelUnlock < 1) return where + "levelUnlock must be a whole number from 1 up";

    std::string figurePath;
    if (!(why = ReadText(value, "figure", true, figurePath)).empty()) return where + why;
    engine::Result<engine::SkeletonDataPtr> figure = figures(figurePath);
    if (!figure) return where + "figure: " + figure.error();
    info.skeletonDataAsset = std::move(*figure);
    // A successful result may still hold a null pointer, so this comes before the calls through
    // it.
    if (!info.skeletonDataAsset) return where + "figure '" + figurePath + "' gave nothing";
    if (!info.skeletonDataAsset->FindAnimation("idle")) return where + "figure '" + figurePath + "' has no 'idle'";
    // The skin is optional; only a named one has to exist in the figure.
    if (!info.skinName.empty() && !info.skeletonDataAsset->FindSkin(info.skinName))
        return where + "figure '" + figurePath + "' has no skin '" + info.skinName + "'";
    return {};
}

}  // namespace

engine::Result<LibraryDatas> LibraryDatas::Load(const engine::Resources& resources, const std::string& path) {
    // Nine heroes share one figure file: read each file once.
    std::map<std::string, engine::SkeletonDataPtr> read;
    // Captures `read` and `resources` by reference, so it must not be kept beyond this Load.
    // Entries naming the same path share one SkeletonData.
    const FigureSource figures = [&](const std::string& figurePath) -> engine::Result<engine::SkeletonDataPtr> {
        if (auto it = read.find(figurePath); it != read.end()) return it->second;
        engine::Result<engine::SkeletonDataPtr> r = engine::SkeletonData::Load(resources, figurePath);
        // Only successes are remembered; a failure ends the parse at that entry anyway.
        if (r) read[figurePath] = *r;
        return r;
    };
    return resources.Load(path, [&](std::string_view text) { return Parse(text, figures); }, "library catalogue");
}

// All or nothing: the first bad entry ends the parse with its error and no partial catalogue is
// returned. Figures come through a function, so a caller can supply them without reading files.
engine::Result<LibraryDatas> LibraryDatas::Parse(std::string_view text, const FigureSource& figures) {
    using engine::Error;
    const engine::Result<engine::JsonValue> entries = engine::ParseJsonMemberObject(text, "data", "entries");
    if (!entries) return entries.Failure();
    const engine::JsonValue& data = *entries;

    LibraryDatas catalogue;
    for (const auto& [key, value] : data.Members()) {
        LibraryInfo info;
        std::string why = ReadEntry(key, value, figures, info);
        if (!why.empty()) return Error{why};
        // Tested before the entry is added, so each type occurs at most once in `data`. A second
        // "Lich" reaching this point finds the first and is refused.
        if (catalogue.GetLibInfo(info.libEntityType)) return Error{"entry '" + key + "' is listed twice"};
        catalogue.data.emplace_back(info.libEntityType, std::move(info));
    }
    return catalogue;
}

// A linear scan is enough: a parsed catalogue holds at most fifteen entries, one for each type.
// Null means the type has no entry. The pointer leads into `data`, so it must not be kept once the
// catalogue is changed or destroyed.
const LibraryInfo* LibraryDatas::GetLibInfo(LibEntityType type) const {
    for (const auto& [t, info] : data)
        if (t == type) return &info;
    return nullptr;
}

}  // namespace screens
