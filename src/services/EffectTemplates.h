// Reads the effect templates (content/effects.json) and hands them to the effect controller and
// the object pool.
//
// Each effect is a particle system description that becomes an engine::Template whose root carries
// one non-looping ParticleSystem, playing when its object is activated and finishing by itself.
// Load once per run and keep the result: the pool tells templates apart by identity, so a scene
// built later must get the same templates to reuse the copies already made. The file holds the
// `effectPfs` dictionary (by EffectType name) and one entry per template field of the controller,
// each with an optional advance count for the pool ("pool"). An effect marked "flies" travels
// into its target: it must last past the controller's pause in place and keep emitting while it
// flies, or the flight would not show (particles do not follow the object once emitted). How the
// particles look is authored too: "sprite" (the soft dot "particle_soft" when not given),
// "spriteScale" and "minPixels" (engine::ParticleLook).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/data/Result.h"
#include "engine/scene/Template.h"
#include "services/EffectPfs.h"
#include "services/ObjectPoolBase.h"

namespace services {

class EffectController;

// One effect as authored.
struct EffectDescription {
    std::string name;      // the template's name
    float duration = 1;    // seconds of emission
    float lifetime = 0.5f;  // seconds each particle lives
    float speed = 1;       // world units per second, outward
    float size = 0.1f;     // world units
    engine::Color colour = engine::Color::White();
    int count = 0;         // particles in the burst at the start
    float rate = 0;        // particles per second while emitting
    float gravity = 0;     // world units per second squared, downward
    float radius = 0;      // particles start within this distance of the object
    bool flies = false;
    int pool = 0;          // copies the pool makes in advance
    engine::ParticleLook look;  // "sprite", "spriteScale", "minPixels"; the soft dot when not authored
};

class EffectTemplates {
public:
    static constexpr const char* kDefaultPath = "effects.json";
    static constexpr const char* kFieldNames[] = {"enemyDiePf", "getWeaponPf", "getXpowerPf",
                                                  "getItemPf",  "getSoulPf",   "getGoldPf",
                                                  "getPoisonPf", "getHurtPf",  "getFireTouchPf"};

    EffectPfs effectPfs;
    // Controller field name -> template, in authored order.
    std::vector<std::pair<std::string, engine::TemplatePtr>> fields;
    // Every template with its advance count, for ObjectPool::SetPrefAmount.
    PrefAmount poolAmounts;

    // Null when the field was not authored.
    engine::TemplatePtr Field(const std::string& fieldName) const;
    // Sets the controller's dictionary and every authored template field.
    void ApplyTo(EffectController& controller) const;

    // A template with one ParticleSystem set from `d`.
    static engine::TemplatePtr MakeEffectTemplate(const EffectDescription& d);

    // `source` names the file in error texts. A bad file gives no templates and an error in words
    // naming the file, the entry and the field.
    static engine::Result<EffectTemplates> Parse(std::string_view json, const std::string& source = kDefaultPath);
    static engine::Result<EffectTemplates> Load(const engine::Resources& resources, const std::string& path = kDefaultPath);
};

}  // namespace services
