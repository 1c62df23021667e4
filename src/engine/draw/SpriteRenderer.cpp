// Sorting layers and the back-to-front draw list.
#include "engine/draw/SpriteRenderer.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
    // Shared by every thread (the scenes set the same list wherever a game is made), so it is
    // written only when it changes and read freely.
    static std::vector<std::string> layers{"Default"};  // shared across threads: set once
    return layers;
}
}  // namespace

void SpriteRenderer::SetSortingLayers(std::vector<std::string> backToFront) {
    if (Layers() != backToFront) Layers() = std::move(backToFront);
}

const std::vector<std::string>& SpriteRenderer::SortingLayers() { return Layers(); }

int SpriteRenderer::SortingLayerIndex(const std::string& name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == "Default") return static_cast<int>(i);
    return 0;
}

std::vector<const SpriteRenderer*> SpriteRenderer::CollectVisible(World& world) {
    struct Entry {
        int layer;
        int order;
        int id;
        const SpriteRenderer* renderer;
    };
    std::vector<Entry> entries;
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->sprite || r->color.a <= 0) continue;
        entries.push_back({SortingLayerIndex(r->sortingLayerName), r->sortingOrder, r->InstanceId(), r});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    std::vector<const SpriteRenderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

}  // namespace engine
