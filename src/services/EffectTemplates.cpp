// Parsing the effect templates and turning each description into a particle template.
#include "services/EffectTemplates.h"

#include <cmath>
#include <set>

#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "services/EffectController.h"

namespace services {

namespace {

using engine::JsonValue;

// Bounds read as people write them ("100", "0.1"), not in the log's shortest float form.
std::string BoundText(float v) {
    const auto whole = static_cast<long long>(v);
    // 100 survives the trip through a whole number and prints as "100"; 0.1 becomes 0, no longer
    // equals `v`, and goes to FloatText.
    return static_cast<float>(whole) == v ? std::to_string(whole) : engine::FloatText(v);
}

// Upper limit of 'count' and, as a float, of 'rate'.
constexpr int kMaxCount = 1000;
constexpr int kMaxPool = 64;

// Reads one number into `value`. An absent optional field returns true and leaves `value`
// untouched, so the description's own default stands. A false return comes with `why` filled in.
bool FindNumber(const JsonValue& entry, const char* key, bool required, float lo, float hi, float& value,
                std::string& why) {
    const JsonValue* v = entry.Find(key);
    if (!v) {
        if (required) why = "'" + std::string(key) + "' is missing";
        return !required;
    }
    // NaN compares false with both bounds and would slip through them, hence the separate finite
    // test.
    if (!v->IsNumber() || !std::isfinite(v->AsNumber()) || v->AsNumber() < lo || v->AsNumber() > hi) {
        why = "'" + std::string(key) + "' must be a number from " + BoundText(lo) + " to " +
              BoundText(hi);
        return false;
    }
    value = v->AsFloat();
    return true;
}

bool FindInt(const JsonValue& entry, const char* key, bool required, int lo, int hi, int& value, std::string& why) {
    const JsonValue* v = entry.Find(key);
    if (!v) {
        if (required) why = "'" + std::string(key) + "' is missing";
        return !required;
    }
    // The fallback lies just below the range, so a value for which AsInt gives it back is refused
    // by the same comparison: with `lo` 0 the fallback is -1.
    const int n = v->AsInt(lo - 1);
    if (!v->IsNumber() || n < lo || n > hi) {
        why = "'" + std::string(key) + "' must be a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi);
        return false;
    }
    value = n;
    return true;
}

// Fills `d` field by field and stops at the first fault, so after a false return `d` may be half
// filled; Parse drops it then.
bool ReadDescription(const JsonValue& entry, EffectDescription& d, std::string& why) {
    if (!entry.IsObject()) {
        why = "must be an object";
        return false;
    }
    static const std::set<std::string> known = {"name",  "duration", "lifetime", "speed",       "size",
                                                "colour", "count",   "rate",     "gravity",     "radius",
                                                "flies", "pool",     "note",     "sprite",      "spriteScale",
                                                "minPixels"};
    // Unknown names are refused because a misspelt optional field would otherwise quietly leave
    // its default in force. "note" is accepted but not read, which leaves room for a remark in the
    // data. A new field must be added to `known` as well as read below.
    for (const auto& member : entry.Members())
        if (!known.count(member.first)) {
            why = "unknown field '" + member.first + "'";
            return false;
        }
    const JsonValue& name = entry["name"];
    if (!name.IsString() || name.AsString().empty()) {
        why = "'name' must be a text that is not empty";
        return false;
    }
    d.name = name.AsString();
    if (!FindNumber(entry, "duration", true, 0.01f, 60, d.duration, why)) return false;
    if (!FindNumber(entry, "lifetime", true, 0.01f, 60, d.lifetime, why)) return false;
    if (!FindNumber(entry, "speed", true, 0, 100, d.speed, why)) return false;
    if (!FindNumber(entry, "size", true, 0.001f, 10, d.size, why)) return false;
    const JsonValue& colour = entry["colour"];
    // The test also does the reading: FromHex writes the colour into `d`.
    if (!colour.IsString() || !engine::Color::FromHex(colour.AsString().c_str(), d.colour)) {
        why = "'colour' must be a hex colour text like \"ffcc33\" or \"ffcc3380\"";
        return false;
    }
    if (!FindInt(entry, "count", true, 0, kMaxCount, d.count, why)) return false;
    if (!FindNumber(entry, "rate", false, 0, static_cast<float>(kMaxCount), d.rate, why)) return false;
    if (!FindNumber(entry, "gravity", false, -100, 100, d.gravity, why)) return false;
    if (!FindNumber(entry, "radius", false, 0, 10, d.radius, why)) return false;
    if (!FindInt(entry, "pool", false, 0, kMaxPool, d.pool, why)) return false;
    if (const JsonValue* sprite = entry.Find("sprite")) {
        if (!sprite->IsString() || sprite->AsString().empty()) {
            why = "'sprite' must be a text that is not empty";
            return false;
        }
        d.look.sprite = sprite->AsString();
    }
    if (!FindNumber(entry, "spriteScale", false, 0.1f, 20, d.look.scale, why)) return false;
    if (!FindNumber(entry, "minPixels", false, 0, 256, d.look.minPixels, why)) return false;
    if (const JsonValue* flies = entry.Find("flies")) {
        if (!flies->IsBool()) {
            why = "'flies' must be true or false";
            return false;
        }
        d.flies = flies->AsBool();
    }
    // 'count' must be present but may be 0, for an effect that only streams. This check waits
    // until 'rate' has been read, since either one is enough.
    if (d.count == 0 && d.rate <= 0) {
        why = "emits nothing: give it a 'count' or a 'rate'";
        return false;
    }
    if (d.flies) {
        // Flight begins only after kFlightDelay. With duration 0.25 and lifetime 0.25 the effect
        // is over at 0.5 s, before it could move.
        if (d.duration + d.lifetime <= EffectController::kFlightDelay) {
            why = "flies, so 'duration' + 'lifetime' must last past the " +
                  BoundText(EffectController::kFlightDelay) + " s pause in place";
            return false;
        }
        // Duration 0.5 with lifetime 1 passes the check above, yet is refused here: emission would
        // end at 0.5 s, before the movement starts at 0.7 s.
        if (d.rate <= 0 || d.duration <= EffectController::kFlightDelay) {
            why = "flies, so it must keep emitting ('rate' above 0, 'duration' past " +
                  BoundText(EffectController::kFlightDelay) + " s) or the flight would not show";
            return false;
        }
    }
    return true;
}

}  // namespace

engine::TemplatePtr EffectTemplates::MakeEffectTemplate(const EffectDescription& d) {
    // `d` is captured by copy, because Parse's description is a local variable and the template
    // can be built from after Parse has returned.
    return engine::MakeTemplate(d.name, [d](engine::SceneObject& root) {
        auto* ps = root.AddBehaviour<engine::ParticleSystem>();
        ps->duration = d.duration;
        ps->looping = false;  // the flying routine pools an effect only once it has finished
        ps->startLifetime = d.lifetime;
        ps->startSpeed = d.speed;
        ps->startSize = d.size;
        ps->startColor = d.colour;
        ps->burstCount = d.count;
        ps->emissionRate = d.rate;
        ps->gravity = d.gravity;
        ps->shapeRadius = d.radius;
        // EffectController never starts the particle system itself, so it has to start on its own.
        ps->playOnAwake = true;
        // Nothing happens to the object when its particles end; MoveEffectIE notices that and
        // hands it to the pool.
        ps->stopAction = engine::ParticleSystem::StopAction::None;
        ps->look = d.look;
    });
}

// Parse refuses a repeated key, so at most one entry matches. A field the data left out gives
// null.
engine::TemplatePtr EffectTemplates::Field(const std::string& fieldName) const {
    for (const auto& [name, pf] : fields)
        if (name == fieldName) return pf;
    return nullptr;
}

// Overwrites every template of the controller, with null where the data had no entry. A name here
// that differs from the key in the data would also give null, without any message.
void EffectTemplates::ApplyTo(EffectController& controller) const {
    controller.effectPfs = effectPfs;
    controller.enemyDiePf = Field("enemyDiePf");
    controller.getWeaponPf = Field("getWeaponPf");
    controller.getXpowerPf = Field("getXpowerPf");
    controller.getItemPf = Field("getItemPf");
    controller.getSoulPf = Field("getSoulPf");
    controller.getGoldPf = Field("getGoldPf");
    controller.getPoisonPf = Field("getPoisonPf");
    controller.getHurtPf = Field("getHurtPf");
    controller.getFireTouchPf = Field("getFireTouchPf");
}

engine::Result<EffectTemplates> EffectTemplates::Parse(std::string_view json, const std::string& source) {
    // Each message starts with `source`, so the reader sees which data is at fault.
    auto fail = [&](const std::string& why) { return engine::Error{source + ": " + why}; };
    const engine::Result<engine::JsonValue> parsed = engine::ParseJson(json);
    if (!parsed) return fail(parsed.error());
    if (!parsed->IsObject()) return fail("expected an object of effects");
    EffectTemplates out;
    std::set<std::string> seen;
    for (const auto& [key, value] : parsed->Members()) {
        // Repeated keys are caught here for the top level; the effect types inside "effectPfs"
        // have their own check below.
        if (!seen.insert(key).second) return fail("'" + key + "' is given twice");
        if (key == "effectPfs") {
            if (!value.IsObject()) return fail("'effectPfs' must be an object from effect type to effect");
            for (const auto& [typeName, entry] : value.Members()) {
                const std::optional<EffectType> type = EffectTypeFromName(typeName);
                if (!type) return fail("effectPfs: '" + typeName + "' names no effect type");
                if (out.effectPfs.Find(*type)) return fail("effectPfs: '" + typeName + "' is given twice");
                // A fresh description for each entry, so optional values of one effect do not
                // carry over to the next.
                EffectDescription d;
                std::string why;
                if (!ReadDescription(entry, d, why)) return fail("effectPfs." + typeName + ": " + why);
                engine::TemplatePtr pf = MakeEffectTemplate(d);
                out.effectPfs.Set(*type, pf);
                // The same `pf` goes into both lists, pairing the pool amount with the very
                // template the controller will ask the pool for.
                out.poolAmounts.emplace_back(pf, d.pool);
            }
            // "effectPfs" is a group of effects, so it must not reach the code below, which reads
            // its value as a single description.
            continue;
        }
        bool isField = false;
        // `key` is a std::string, so this compares the text and not the pointers.
        for (const char* field : kFieldNames) isField = isField || key == field;
        if (!isField) return fail("unknown entry '" + key + "'");
        EffectDescription d;
        std::string why;
        if (!ReadDescription(value, d, why)) return fail(key + ": " + why);
        engine::TemplatePtr pf = MakeEffectTemplate(d);
        out.fields.emplace_back(key, pf);
        out.poolAmounts.emplace_back(pf, d.pool);
    }
    // No entry is required: an empty object gives a result without templates, and effects left out
    // simply show nothing.
    return out;
}

engine::Result<EffectTemplates> EffectTemplates::Load(const engine::Resources& resources, const std::string& path) {
    // The path doubles as the source name, so parse errors begin with it.
    return resources.Load(path, [&](std::string_view text) { return Parse(text, path); });
}

}  // namespace services
