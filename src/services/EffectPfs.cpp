// Lookup and authoring of the effect dictionary.
#include "services/EffectPfs.h"

namespace services {

void EffectPfs::Set(EffectType type, engine::TemplatePtr pf) {
    for (Entry& e : entries_)
        if (e.first == type) {
            e.second = std::move(pf);
            return;
        }
    entries_.emplace_back(type, std::move(pf));
}

engine::TemplatePtr EffectPfs::Find(EffectType type) const {
    // Set keeps one entry per type, so the first match is the only one. EffectTemplates::Parse
    // takes null to mean that the type is still free.
    for (const Entry& e : entries_)
        if (e.first == type) return e.second;
    return nullptr;
}

}  // namespace services
