// Reading skeleton JSON into SkeletonData, with every check a hand-edited file needs.
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

// Every helper returns false with `err` set to "<where>: <what is wrong>".
bool Fail(std::string& err, const std::string& where, const std::string& what) {
    // An empty `where` is used for faults of the file as a whole. Otherwise the two are joined, as
    // in "part 'arm': is declared twice".
    err = where.empty() ? what : where + ": " + what;
    return false;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Unknown fields are refused: a misspelt "color" would otherwise be ignored without a word.
bool CheckFields(const JsonValue& obj, const std::string& where, std::initializer_list<std::string_view> allowed,
                 std::string& err) {
    if (!obj.IsObject()) return Fail(err, where, "must be an object");
    const auto& members = obj.Members();
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string& key = members[i].first;
        if (std::find(allowed.begin(), allowed.end(), std::string_view(key)) == allowed.end())
            return Fail(err, where, "unknown field " + Quoted(key));
        // The scan back over earlier fields stays short: each one has already passed the allowed
        // list and is unique, so there can be no more of them than allowed names.
        for (size_t j = 0; j < i; ++j)
            if (members[j].first == key) return Fail(err, where, "field " + Quoted(key) + " appears twice");
    }
    return true;
}

// Names are the keys by which parts, skins and animations are looked up, so an empty one is
// refused here. A name of exactly kMaxNameLength still passes.
bool CheckName(const std::string& name, const std::string& where, std::string& err) {
    if (name.empty()) return Fail(err, where, "name is empty");
    if (name.size() > SkeletonData::kMaxNameLength)
        return Fail(err, where, "name is longer than " + std::to_string(SkeletonData::kMaxNameLength) + " characters");
    return true;
}

// `out` is written only on success, so a default already in it survives a refusal.
bool ReadString(const JsonValue& v, const std::string& where, const char* field, std::string& out, std::string& err) {
    if (!v.IsString()) return Fail(err, where, std::string("'") + field + "' must be a text");
    out = v.AsString();
    return true;
}

bool ReadFloat(const JsonValue& v, const std::string& where, const char* field, float& out, std::string& err) {
    const double d = v.AsNumber();
    // The bound also keeps the cast below within float's range; exactly 1e9 or -1e9 is accepted.
    // The comparison is done in double, before any rounding.
    if (!v.IsNumber() || !std::isfinite(d) || std::fabs(d) > 1e9)
        return Fail(err, where, std::string("'") + field + "' must be a number");
    out = static_cast<float>(d);
    return true;
}

bool ReadVector(const JsonValue& v, const std::string& where, const char* field, Vector2& out, std::string& err) {
    if (!v.IsArray() || v.Size() != 2)
        return Fail(err, where, std::string("'") + field + "' must be a pair of numbers [x, y]");
    // x is stored before y is checked, so after a failure `out` may be half written. Callers give
    // up on the failure and do not use it.
    return ReadFloat(v[0], where, field, out.x, err) && ReadFloat(v[1], where, field, out.y, err);
}

bool ReadColour(const JsonValue& v, const std::string& where, bool allowAlpha, Color& out, std::string& err) {
    const std::string& text = v.AsString();
    // Drops a leading '#' so that only the digits are counted below: "#FF8800" and "FF8800" both
    // count as six.
    const std::string body = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (!v.IsString() || !Color::FromHex(text.c_str(), out))
        return Fail(err, where, "'colour' must be a hex text RRGGBB or RRGGBBAA");
    // A colour key is stored as three numbers, r, g and b, so an alpha given here would be lost.
    // Transparency has a channel of its own.
    if (!allowAlpha && body.size() != 6)
        return Fail(err, where, "a colour key takes RRGGBB; animate transparency with 'alpha'");
    return true;
}

bool ReadShape(const JsonValue& v, const std::string& where, SkeletonShape& out, std::string& err) {
    const std::string& s = v.AsString();
    // Matching is exact and case-sensitive: "Rect" is refused. For a value that is not a text, the
    // message shows its JSON instead.
    if (s == "none") out = SkeletonShape::None;
    else if (s == "rect") out = SkeletonShape::Rect;
    else if (s == "ellipse") out = SkeletonShape::Ellipse;
    else if (s == "polygon") out = SkeletonShape::Polygon;
    else if (s == "sprite") out = SkeletonShape::Sprite;
    else return Fail(err, where, "unknown shape " + Quoted(v.IsString() ? s : v.Dump()) +
                                     " (use none, rect, ellipse, polygon or sprite)");
    return true;
}

bool ReadPoints(const JsonValue& v, const std::string& where, std::vector<Vector2>& out, std::string& err) {
    if (!v.IsArray()) return Fail(err, where, "'points' must be a list of [x, y] pairs");
    // Checked before any point is read, so an oversized list costs no work.
    if (v.Size() > SkeletonData::kMaxPolygonPoints)
        return Fail(err, where, "more than " + std::to_string(SkeletonData::kMaxPolygonPoints) + " polygon points");
    // The list replaces what was there. ReadSkinEntry passes in a copy that already holds the
    // part's own points, and adding to those would mix two outlines.
    out.clear();
    for (const JsonValue& p : v.Items()) {
        Vector2 point;
        if (!ReadVector(p, where, "points", point, err)) return false;
        out.push_back(point);
    }
    return true;
}

// A part's drawing must be complete once every override is applied.
bool CheckAttachment(const SkeletonAttachment& a, const std::string& where, std::string& err) {
    // Used for a part's own drawing and again for the part with a skin's overrides merged in. What
    // is needed depends on the shape alone: a polygon may carry a size, but it is not looked at.
    switch (a.shape) {
        case SkeletonShape::None: return true;
        case SkeletonShape::Rect:
        case SkeletonShape::Ellipse:
            // Both sides must be above zero: [10, 0] is refused.
            if (!(a.size.x > 0 && a.size.y > 0)) return Fail(err, where, "a rect or ellipse needs a positive 'size'");
            return true;
        case SkeletonShape::Polygon:
            if (a.points.size() < 3) return Fail(err, where, "a polygon needs at least 3 'points'");
            return true;
        case SkeletonShape::Sprite:
            if (a.sprite.empty()) return Fail(err, where, "a sprite shape needs a 'sprite' name");
            // Unlike a rect or ellipse, a sprite may have a size of zero; only negative sides are
            // refused.
            if (a.size.x < 0 || a.size.y < 0) return Fail(err, where, "'size' may not be negative");
            return true;
    }
    return true;
}

// Reads one part given the parts already accepted. Fields other than the name are optional and
// keep the default in `part` when absent, apart from the parent and draw order, which are set
// here.
bool ReadPart(const JsonValue& v, size_t index, const std::vector<SkeletonPartData>& before, SkeletonPartData& part,
              std::string& err) {
    // Until the name is known the part is identified by its place in the list, counted from 1:
    // index 0 is reported as "part 1".
    std::string where = "part " + std::to_string(index + 1);
    if (!v.IsObject()) return Fail(err, where, "must be an object");
    if (!v.Has("name")) return Fail(err, where, "has no 'name'");
    if (!ReadString(v["name"], where, "name", part.name, err) || !CheckName(part.name, where, err)) return false;
    where = "part " + Quoted(part.name);
    // Runs after the name has been read so that a misspelt field is reported with the part's name
    // instead of its number.
    if (!CheckFields(v, where,
                     {"name", "parent", "shape", "sprite", "size", "points", "position", "rotation", "scale", "colour",
                      "order"},
                     err))
        return false;
    // Parents, skins and animations refer to parts by name, so two parts of one name could not be
    // told apart.
    for (const SkeletonPartData& other : before)
        if (other.name == part.name) return Fail(err, where, "is declared twice");
    part.parent = -1;
    if (const JsonValue* p = v.Find("parent")) {
        std::string parentName;
        if (!ReadString(*p, where, "parent", parentName, err)) return false;
        // Only earlier parts are searched. This refuses a part that names itself, a later part or
        // a loop of parents, and gives ComputePose its guarantee that a parent's world values are
        // ready before its children need them.
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i].name == parentName) part.parent = static_cast<int>(i);
        if (part.parent < 0)
            return Fail(err, where, "parent " + Quoted(parentName) + " is not a part declared before it");
    }
    SkeletonAttachment& a = part.attachment;
    if (const JsonValue* s = v.Find("shape"); s && !ReadShape(*s, where, a.shape, err)) return false;
    if (const JsonValue* s = v.Find("sprite"); s && !ReadString(*s, where, "sprite", a.sprite, err)) return false;
    if (const JsonValue* s = v.Find("size"); s && !ReadVector(*s, where, "size", a.size, err)) return false;
    if (const JsonValue* s = v.Find("points"); s && !ReadPoints(*s, where, a.points, err)) return false;
    if (const JsonValue* s = v.Find("colour"); s && !ReadColour(*s, where, true, a.color, err)) return false;
    if (const JsonValue* s = v.Find("position"); s && !ReadVector(*s, where, "position", part.position, err))
        return false;
    if (const JsonValue* s = v.Find("rotation"); s && !ReadFloat(*s, where, "rotation", part.rotation, err))
        return false;
    if (const JsonValue* s = v.Find("scale"); s && !ReadVector(*s, where, "scale", part.scale, err)) return false;
    // Without an 'order', the place in the list decides: later parts sort after earlier ones. An
    // explicit order shares this scale, so order 0 on the fifth part ties with the first part,
    // which then comes first as the earlier declared.
    part.drawOrder = static_cast<int>(index);
    if (const JsonValue* s = v.Find("order")) {
        // Comparing the integer form with the number itself refuses fractions, since 2.5 equals no
        // integer. The size limit is tested as well.
        if (!s->IsNumber() || s->AsInt(-1) != s->AsNumber() || std::fabs(s->AsNumber()) > 1e6)
            return Fail(err, where, "'order' must be a whole number");
        part.drawOrder = s->AsInt();
    }
    // Comes last because shape, size, points and sprite are only meaningful together, and the file
    // may give them in any order.
    return CheckAttachment(a, where, err);
}

// 'parts' is the one section that must be there, with at least one entry; skins and animations may
// be left out.
bool ReadParts(const JsonValue* v, std::vector<SkeletonPartData>& parts, std::string& err) {
    if (!v || !v->IsArray() || v->Size() == 0) return Fail(err, "", "'parts' must be a non-empty list");
    if (v->Size() > SkeletonData::kMaxParts)
        return Fail(err, "", "more than " + std::to_string(SkeletonData::kMaxParts) + " parts");
    for (size_t i = 0; i < v->Size(); ++i) {
        SkeletonPartData part;
        if (!ReadPart((*v)[i], i, parts, part, err)) return false;
        // Added only after it has been read in full, so while part i is being read `parts` holds
        // exactly the parts before it. Its position here becomes the index used by parents, skins
        // and channels.
        parts.push_back(std::move(part));
    }
    return true;
}

// The single lookup from name to index, also behind FindPart. It compares whole names and gives -1
// when there is no match, which callers must test before indexing.
int IndexOfPart(const std::vector<SkeletonPartData>& parts, std::string_view name) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ReadSkinEntry(const JsonValue& v, const std::string& where, const SkeletonPartData& part, SkeletonSkinEntry& e,
                   std::string& err) {
    if (!CheckFields(v, where, {"shape", "sprite", "size", "points", "colour"}, err)) return false;
    // The overrides are read twice over: into this full copy, to be checked as a whole, and into
    // `e`, which records only what the skin gives. For a rect part of size [10, 4], an entry with
    // just a colour passes because the copy has the size, and `e` holds the colour alone. An entry
    // that turns the part into a polygon fails if neither side gives three points.
    SkeletonAttachment merged = part.attachment;
    if (const JsonValue* s = v.Find("shape")) {
        if (!ReadShape(*s, where, merged.shape, err)) return false;
        e.shape = merged.shape;
    }
    if (const JsonValue* s = v.Find("sprite")) {
        if (!ReadString(*s, where, "sprite", merged.sprite, err)) return false;
        e.sprite = merged.sprite;
    }
    if (const JsonValue* s = v.Find("size")) {
        if (!ReadVector(*s, where, "size", merged.size, err)) return false;
        e.size = merged.size;
    }
    if (const JsonValue* s = v.Find("points")) {
        if (!ReadPoints(*s, where, merged.points, err)) return false;
        e.points = merged.points;
    }
    if (const JsonValue* s = v.Find("colour")) {
        if (!ReadColour(*s, where, true, merged.color, err)) return false;
        e.color = merged.color;
    }
    return CheckAttachment(merged, where, err);
}

// Needs the finished part list, since entries are stored by part index and checked against the
// part's own drawing.
bool ReadSkins(const JsonValue* v, const std::vector<SkeletonPartData>& parts, std::vector<SkeletonSkin>& skins,
               std::string& err) {
    if (!v) return true;
    if (!v->IsObject()) return Fail(err, "", "'skins' must be an object of skin name to overrides");
    if (v->Members().size() > SkeletonData::kMaxSkins)
        return Fail(err, "", "more than " + std::to_string(SkeletonData::kMaxSkins) + " skins");
    for (const auto& [name, body] : v->Members()) {
        const std::string where = "skin " + Quoted(name);
        if (!CheckName(name, where, err)) return false;
        // FindSkin returns the first match, so a second skin of the same name could not be
        // reached.
        for (const SkeletonSkin& s : skins)
            if (s.name == name) return Fail(err, where, "is declared twice");
        if (!body.IsObject()) return Fail(err, where, "must be an object of part name to overrides");
        SkeletonSkin skin;
        skin.name = name;
        for (const auto& [partName, overrides] : body.Members()) {
            const std::string partWhere = where + ", part " + Quoted(partName);
            const int index = IndexOfPart(parts, partName);
            if (index < 0) return Fail(err, partWhere, "no such part");
            // One entry per part keeps a skin independent of entry order; SetSkin applies entries
            // in turn, and a later one would overwrite an earlier.
            for (const SkeletonSkinEntry& e : skin.entries)
                if (e.part == index) return Fail(err, partWhere, "appears twice");
            SkeletonSkinEntry entry;
            entry.part = index;
            if (!ReadSkinEntry(overrides, partWhere, parts[static_cast<size_t>(index)], entry, err)) return false;
            skin.entries.push_back(std::move(entry));
        }
        skins.push_back(std::move(skin));
    }
    return true;
}

// Finds the channel for this part and kind, or adds an empty one. The reference points into the
// vector and is good only until another channel is added, so use it at once.
SkeletonChannel& ChannelFor(std::vector<SkeletonChannel>& channels, int part, SkeletonChannelKind kind) {
    for (SkeletonChannel& c : channels)
        if (c.part == part && c.kind == kind) return c;
    channels.push_back({part, kind, {}});
    return channels.back();
}

// Splits one part's key list into a channel per kind of value. A key at 0 with position and
// rotation, then one at 0.5 with rotation only, gives a position channel of one key and a rotation
// channel of two. Channels therefore need not have the same number of keys, but none is left
// empty.
bool ReadKeys(const JsonValue& list, const std::string& where, int part, float duration,
              std::vector<SkeletonChannel>& channels, size_t& keyCount, std::string& err) {
    if (!list.IsArray() || list.Size() == 0) return Fail(err, where, "keys must be a non-empty list");
    // Below the lowest allowed time, so a first key at 0 passes the increasing-order test.
    float lastTime = -1;
    for (size_t i = 0; i < list.Size(); ++i) {
        const JsonValue& k = list[i];
        const std::string keyWhere = where + ", key " + std::to_string(i + 1);
        if (!CheckFields(k, keyWhere, {"time", "position", "rotation", "scale", "colour", "alpha", "curve"}, err))
            return false;
        if (!k.Has("time")) return Fail(err, keyWhere, "has no 'time'");
        float time = 0;
        if (!ReadFloat(k["time"], keyWhere, "time", time, err)) return false;
        // Both ends are allowed: in an animation of 1 s, keys at 0 and at 1 are valid.
        if (time < 0 || time > duration)
            return Fail(err, keyWhere, "time " + std::to_string(time) + " is outside the animation (0 to duration)");
        // Equal times are refused too, so two keys of one channel are separated by a time above
        // zero. The comparison is between floats: two times that round to the same float count as
        // equal.
        if (time <= lastTime) return Fail(err, keyWhere, "keys must be in increasing time order");
        lastTime = time;
        // One curve per key, stored with each value the key sets; position and rotation in the
        // same key cannot use different ones.
        SkeletonCurve curve = SkeletonCurve::Linear;
        if (const JsonValue* c = k.Find("curve")) {
            if (c->AsString() == "stepped") curve = SkeletonCurve::Stepped;
            else if (c->AsString() != "linear") return Fail(err, keyWhere, "'curve' must be \"linear\" or \"stepped\"");
        }
        bool any = false;
        // Uses this key's time and curve. Each value counts as a key of its own: a file key with
        // position and alpha adds 2 to keyCount.
        auto add = [&](SkeletonChannelKind kind, std::array<float, 3> value) {
            ChannelFor(channels, part, kind).keys.push_back({time, value, curve});
            ++keyCount;
            any = true;
        };
        Vector2 v2;
        float f = 0;
        Color c;
        if (const JsonValue* s = k.Find("position")) {
            if (!ReadVector(*s, keyWhere, "position", v2, err)) return false;
            // Values of every kind are held as three floats; those a kind does not need are 0.
            add(SkeletonChannelKind::Position, {v2.x, v2.y, 0});
        }
        if (const JsonValue* s = k.Find("rotation")) {
            if (!ReadFloat(*s, keyWhere, "rotation", f, err)) return false;
            add(SkeletonChannelKind::Rotation, {f, 0, 0});
        }
        if (const JsonValue* s = k.Find("scale")) {
            if (!ReadVector(*s, keyWhere, "scale", v2, err)) return false;
            add(SkeletonChannelKind::Scale, {v2.x, v2.y, 0});
        }
        if (const JsonValue* s = k.Find("colour")) {
            if (!ReadColour(*s, keyWhere, false, c, err)) return false;
            add(SkeletonChannelKind::Colour, {c.r, c.g, c.b});
        }
        if (const JsonValue* s = k.Find("alpha")) {
            if (!ReadFloat(*s, keyWhere, "alpha", f, err)) return false;
            add(SkeletonChannelKind::Alpha, {f, 0, 0});
        }
        // A key with only a time, or a time and a curve, would add nothing to a channel, so it is
        // refused.
        if (!any) return Fail(err, keyWhere, "sets nothing (give position, rotation, scale, colour or alpha)");
        // keyCount belongs to the caller and runs on over the parts of one animation, so the limit
        // holds for their sum. It is tested after each file key, which adds at most five.
        if (keyCount > SkeletonData::kMaxKeysPerAnimation)
            return Fail(err, where, "more than " + std::to_string(SkeletonData::kMaxKeysPerAnimation) +
                                        " keys in one animation");
    }
    return true;
}

// Events are optional; a missing list is a success and leaves `events` empty.
bool ReadEvents(const JsonValue* v, const std::string& where, float duration, std::vector<SkeletonEvent>& events,
                std::string& err) {
    if (!v) return true;
    if (!v->IsArray()) return Fail(err, where, "'events' must be a list");
    if (v->Size() > SkeletonData::kMaxEventsPerAnimation)
        return Fail(err, where, "more than " + std::to_string(SkeletonData::kMaxEventsPerAnimation) + " events");
    for (size_t i = 0; i < v->Size(); ++i) {
        const JsonValue& e = (*v)[i];
        std::string eventWhere = where + ", event " + std::to_string(i + 1);
        if (!CheckFields(e, eventWhere, {"name", "time", "int", "float", "string"}, err)) return false;
        SkeletonEvent ev;
        if (!e.Has("name")) return Fail(err, eventWhere, "has no 'name'");
        if (!ReadString(e["name"], eventWhere, "name", ev.name, err) || !CheckName(ev.name, eventWhere, err))
            return false;
        // From here on messages give the event's name, which is now known to be usable, instead of
        // its number.
        eventWhere = where + ", event " + Quoted(ev.name);
        if (!e.Has("time")) return Fail(err, eventWhere, "has no 'time'");
        if (!ReadFloat(e["time"], eventWhere, "time", ev.time, err)) return false;
        // An event may sit exactly on the start or the end of the animation.
        if (ev.time < 0 || ev.time > duration)
            return Fail(err, eventWhere, "time is outside the animation (0 to duration)");
        if (const JsonValue* p = e.Find("int")) {
            // A fraction such as 1.5 differs from its integer form and is refused rather than cut
            // down.
            if (!p->IsNumber() || p->AsInt(0) != p->AsNumber()) return Fail(err, eventWhere, "'int' must be a whole number");
            ev.intValue = p->AsInt();
        }
        if (const JsonValue* p = e.Find("float"); p && !ReadFloat(*p, eventWhere, "float", ev.floatValue, err))
            return false;
        if (const JsonValue* p = e.Find("string"); p && !ReadString(*p, eventWhere, "string", ev.stringValue, err))
            return false;
        events.push_back(std::move(ev));
    }
    // Events may be listed in any order, unlike keys, and are put in time order here. The stable
    // sort leaves events at the same moment in the order of the file.
    std::stable_sort(events.begin(), events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    return true;
}

bool ReadAnimations(const JsonValue* v, const std::vector<SkeletonPartData>& parts,
                    std::vector<SkeletonAnimationData>& animations, std::string& err) {
    if (!v) return true;
    if (!v->IsObject()) return Fail(err, "", "'animations' must be an object of animation name to animation");
    if (v->Members().size() > SkeletonData::kMaxAnimations)
        return Fail(err, "", "more than " + std::to_string(SkeletonData::kMaxAnimations) + " animations");
    for (const auto& [name, body] : v->Members()) {
        const std::string where = "animation " + Quoted(name);
        if (!CheckName(name, where, err)) return false;
        // FindAnimation stops at the first match, so a repeated name would hide the later
        // animation.
        for (const SkeletonAnimationData& a : animations)
            if (a.name == name) return Fail(err, where, "is declared twice");
        if (!CheckFields(body, where, {"duration", "parts", "events"}, err)) return false;
        SkeletonAnimationData anim;
        anim.name = name;
        if (!body.Has("duration")) return Fail(err, where, "has no 'duration'");
        // Must be read before the keys and events, whose times are checked against it.
        if (!ReadFloat(body["duration"], where, "duration", anim.duration, err)) return false;
        if (!(anim.duration > 0) || anim.duration > SkeletonData::kMaxDuration)
            return Fail(err, where, "'duration' must be more than 0 and at most " +
                                        std::to_string(static_cast<int>(SkeletonData::kMaxDuration)) + " seconds");
        if (const JsonValue* partKeys = body.Find("parts")) {
            if (!partKeys->IsObject()) return Fail(err, where, "'parts' must be an object of part name to keys");
            // Starts again for each animation, so the key limit applies to one animation and not
            // to the whole file.
            size_t keyCount = 0;
            for (const auto& [partName, keys] : partKeys->Members()) {
                const std::string partWhere = where + ", part " + Quoted(partName);
                const int index = IndexOfPart(parts, partName);
                if (index < 0) return Fail(err, partWhere, "no such part");
                // A channel for this part is enough to show that it was read before: ReadKeys
                // succeeds only on a non-empty list in which each key sets at least one value, so
                // it leaves at least one channel.
                for (const SkeletonChannel& c : anim.channels)
                    if (c.part == index) return Fail(err, partWhere, "appears twice");
                if (!ReadKeys(keys, partWhere, index, anim.duration, anim.channels, keyCount, err)) return false;
            }
        }
        if (!ReadEvents(body.Find("events"), where, anim.duration, anim.events, err)) return false;
        animations.push_back(std::move(anim));
    }
    return true;
}

}  // namespace

// Builds the whole skeleton or returns the first error, prefixed with `source`. The steps stop at
// the first failure, so only one problem is reported at a time.
Result<SkeletonDataPtr> SkeletonData::Parse(std::string_view json, const std::string& source) {
    auto fail = [&](const std::string& why) { return Error{source + ": " + why}; };
    // Refuses an oversized text before any parsing work is spent on it.
    if (json.size() > kMaxBytes) return fail("file is larger than " + std::to_string(kMaxBytes) + " bytes");
    JsonLimits limits;
    limits.maxBytes = kMaxBytes;
    // Leaves room to spare: the deepest layout read here, the [x, y] pair of an animation key,
    // sits seven containers deep, counting the top-level object as one.
    limits.maxDepth = 16;
    const Result<JsonValue> parsed = ParseJson(json, limits);
    if (!parsed) return fail(parsed.error());
    const JsonValue& root = *parsed;
    std::string err;
    if (!CheckFields(root, "top level", {"name", "parts", "skins", "animations"}, err)) return fail(err);
    // Filled in privately and returned only when complete, so a failure part way discards it and
    // no caller sees a half-read skeleton.
    auto data = std::make_shared<SkeletonData>();
    if (const JsonValue* n = root.Find("name"); n && !ReadString(*n, "", "name", data->name_, err)) return fail(err);
    // Parts come before skins and animations, which turn part names into indices of this list.
    // Those indices stay right only as long as the list is not reordered afterwards.
    if (!ReadParts(root.Find("parts"), data->parts_, err)) return fail(err);
    if (!ReadSkins(root.Find("skins"), data->parts_, data->skins_, err)) return fail(err);
    if (!ReadAnimations(root.Find("animations"), data->parts_, data->animations_, err)) return fail(err);
    return SkeletonDataPtr(std::move(data));
}

// The path doubles as the source name, so a parse error begins with the file it came from.
Result<SkeletonDataPtr> SkeletonData::Load(const Resources& resources, const std::string& path) {
    return resources.Load(path, [&](std::string_view text) { return Parse(text, path); });
}

int SkeletonData::FindPart(std::string_view name) const { return IndexOfPart(parts_, name); }

// Null when no skin has the name. The pointer leads into this object's own list, so it must not
// outlive the SkeletonData. In parsed data the empty name finds nothing, because such names are
// refused on reading.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkeletonSkin& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

// Same terms as FindSkin: an exact match, null if there is none, and a pointer that lives as long
// as this data.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationData& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
