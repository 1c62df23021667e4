// The effect controller's dictionary from EffectType to an effect template, in authored order.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Template.h"
#include "services/EffectType.h"

namespace services {

class EffectPfs {
public:
    using Entry = std::pair<EffectType, engine::TemplatePtr>;

    // Replaces the template of a type already present (keeping its place), or appends it.
    void Set(EffectType type, engine::TemplatePtr pf);
    // Null when the type has no entry.
    engine::TemplatePtr Find(EffectType type) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace services
