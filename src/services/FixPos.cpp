// Measured once, placed every time.
#include "services/FixPos.h"

#include "engine/scene/SceneObject.h"

namespace services {

// Starts out as the unmeasured mark, which sends OnStart to Delay; once Delay stores a position,
// later starts use it directly.
thread_local engine::Vector3 FixPos::cachePos = FixPos::kUnmeasured;

void FixPos::OnStart() {
    if (cachePos.x == kUnmeasured.x && cachePos.y == kUnmeasured.y && cachePos.z == kUnmeasured.z) {
        StartRoutine(Delay());
        return;
    }
    if (engine::SceneObject* ob = needFixPosOb.Get()) ob->SetPosition(cachePos);
}

engine::Routine FixPos::Delay() {
    co_await engine::WaitSeconds(0.1f);
    // Looked up after the wait, since either object may have died meanwhile; cachePos then stays
    // unmeasured and the next start measures again.
    engine::SceneObject* ob = needFixPosOb.Get();
    engine::SceneObject* from = target.Get();
    if (!ob || !from) co_return;
    ob->SetPosition(from->Position());
    cachePos = from->Position();
}

}  // namespace services
