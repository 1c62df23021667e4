// The World: object lifecycle, routines, scenes and the frame. The frame's order is written once,
// in Step(), and nothing may rely on an order that is not written there.
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/anim/AnimationSystem.h"
#include "engine/data/Log.h"
#include "engine/store/MemoryDataFolder.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/draw/ParticleWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/data/Random.h"
#include "engine/data/Resources.h"
#include "engine/audio/SilentMixer.h"
#include "engine/anim/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Runs the life of scene objects and their behaviours, from creation through frames to
// destruction. Creation and changes of activity end in RefreshBehaviour, which compares a
// behaviour's recorded state with its flags and runs the callbacks that are due; while a
// Construction is open the objects are only noted, and the outermost one handles them as it
// closes. Destruction is queued by RequestDestroy and carried out by DestroyPending, which clears
// the raw pointers in updateList_ before it frees memory. Routines run to their first wait when
// started and are resumed from the frame once due. The current world is kept per thread.
thread_local World* g_current = nullptr;
// Worlds of this thread in order of creation; the destructor uses the order to choose the next
// current world.
std::vector<World*>& LiveWorlds() {
    thread_local std::vector<World*> worlds;
    return worlds;
}
// Ten frames of 0.1 add up to 0.9999999999999999, which without the slack would miss a wake time
// of 1.0 and cost the routine one more frame.
constexpr double kDueSlack = 1e-9;  // float sums may land a hair before an exact due time
// The virtual wall clock of a world starts at 2026-01-01 00:00 UTC unless the platform says otherwise.
constexpr std::int64_t kVirtualEpochMs = 1767225600000LL;
}  // namespace

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

World::World()
    : tweens_(std::make_unique<TweenManager>()),
      animation_(std::make_unique<AnimationSystem>()),
      particles_(std::make_unique<ParticleWorld>()),
      physics_(std::make_unique<PhysicsWorld>()),
      silentMixer_(std::make_unique<SilentMixer>()),
      memoryPrefs_(std::make_unique<MemoryPreferenceStore>()),
      memoryData_(std::make_unique<MemoryDataFolder>()),
      resources_(std::make_unique<Resources>()),
      random_(std::make_unique<Random>()),
      ui_(std::make_unique<ui::UiSystem>(*this)) {
    // The active mixer, preferences and data folder start out as the built-in ones this world
    // owns; the setters below go back to them when given null.
    mixer_ = silentMixer_.get();
    prefs_ = memoryPrefs_.get();
    data_ = memoryData_.get();
    time_.wallClockMs = kVirtualEpochMs;
    LiveWorlds().push_back(this);
    g_current = this;
}

World::~World() {
    World* before = g_current;
    // The callbacks run by the teardown must find this world through Current(), even when another
    // one was current.
    g_current = this;
    DestroyEverything();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Fall back to the most recent world still alive, if the one current before was this one.
    if (before == this || std::find(live.begin(), live.end(), before) == live.end())
        before = live.empty() ? nullptr : live.back();
    // With worlds A, B and C alive and C current, destroying C makes B current, while destroying A
    // leaves C current.
    g_current = before;
}

void World::SetMixer(AudioMixer* mixer) { mixer_ = mixer ? mixer : silentMixer_.get(); }
void World::SetPrefs(PreferenceStore* store) { prefs_ = store ? store : memoryPrefs_.get(); }
void World::SetData(DataFolder* folder) { data_ = folder ? folder : memoryData_.get(); }

// ---------------------------------------------------------------- scenes

int World::RegisterScene(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
    // The position in scenes_ is the build index that LoadScene(int) takes, so entries must not be
    // reordered.
    return static_cast<int>(scenes_.size()) - 1;
}

// Only records the request; Step carries it out after the frame's systems and destruction. A later
// valid request replaces an earlier one, and of two scenes with one name the first registered is
// found.
void World::LoadScene(const std::string& name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            pendingScene_ = static_cast<int>(i);
            return;
        }
    Log::Error("Scene '" + name + "' is not registered");
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

void World::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Cleared before the load, so a LoadScene call made by the scene's builder stays pending
        // instead of being wiped afterwards.
        pendingScene_ = -1;
        g_current = this;
        DoLoadScene(index);
    }
}

const std::string& World::ActiveSceneName() const {
    static const std::string none;
    return activeScene_ >= 0 ? scenes_[activeScene_].name : none;
}

void World::DoLoadScene(int index) {
    // Everything of the old scene goes, except roots kept across loads.
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->parent_ && !o->keepAcrossLoads_ && !o->destroyRequested_) roots.push_back(o.get());
    for (SceneObject* r : roots) RequestDestroy(r);
    // The old scene is torn down before activeScene_ changes, so its OnDisable and OnDestroy
    // callbacks still get the old name from ActiveSceneName.
    DestroyPending();
    activeScene_ = index;
    // Posted before the build, so the new scene's own happenings (screens shown) follow it.
    if (happenings_.Wanted()) {
        JsonValue fields = JsonValue::MakeObject();
        fields.Set("name", JsonValue::MakeString(scenes_[index].name));
        happenings_.Post("scene", fields);
    }
    // Stays open to the end of the function, so behaviours of the new scene first run when the
    // whole scene is in place.
    Construction build(*this);
    scenes_[index].build(*this);
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = owned.get();
    // Children get the value too, but SceneHandle reads the root's.
    o->scene_ = activeScene_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    objects_.push_back(std::move(owned));
    ++structureVersion_;
    // Noted so that the closing build visits the object; behaviours attached to it later are found
    // through it.
    if (!constructionStack_.empty()) constructionStack_.back().push_back(o);
    return o;
}

SceneObject* World::Instantiate(const Template& t, SceneObject* parent) {
    SceneObject* root;
    {
        // The inner scope ends the build before the return, so the caller gets a root whose
        // behaviours have already been created and enabled where active. Inside an outer build
        // they wait for that one.
        Construction build(*this);
        root = CreateObject(t.Name(), parent);
        // Written before the recipe runs and taken as local to the parent, so the recipe can still
        // replace it.
        root->localPosition_ = t.Position();
        root->localRotation_ = t.Rotation();
        t.Build(*root);
        // Set directly, without OnActiveChanged: the closing build reads the final flag, so an
        // inactive template runs no callbacks.
        root->activeSelf_ = t.Active();
    }
    return root;
}

SceneObject* World::Instantiate(const Template& t, Vector3 position, float rotation, SceneObject* parent) {
    SceneObject* root;
    {
        Construction build(*this);
        root = CreateObject(t.Name(), parent);
        t.Build(*root);
        // Here the position is in world space and is applied after the recipe, so it overrides
        // what the recipe wrote. Under an unturned, unscaled parent at (10, 0, 0), a position of
        // (12, 0, 0) is stored as local (2, 0, 0).
        root->SetPosition(position);
        root->SetRotation(rotation);
        root->activeSelf_ = t.Active();
    }
    return root;
}

SceneObject* World::FindObjectByName(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(const std::string& tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o->IsDestroyRequested() || !o->CompareTag(tag)) continue;
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        out.push_back(o.get());
    }
    return out;
}

World::Construction::Construction(World& w) : world_(w) { world_.constructionStack_.emplace_back(); }

World::Construction::~Construction() {
    // The list is taken off the stack before any callback runs. What a callback creates once the
    // outermost build has closed therefore comes to life at once instead of joining a finished
    // list.
    std::vector<SceneObject*> built = std::move(world_.constructionStack_.back());
    world_.constructionStack_.pop_back();
    if (!world_.constructionStack_.empty()) {
        // Still inside an outer build: the outer one brings these to life with its own.
        auto& outer = world_.constructionStack_.back();
        outer.insert(outer.end(), built.begin(), built.end());
        return;
    }
    // One object can be noted several times, on creation and again for each behaviour attached,
    // yet must be visited once.
    std::unordered_set<SceneObject*> seen;
    // Held as Refs because a callback can free objects, for instance through LoadSceneNow; a dead
    // Ref gives null, which BringToLife ignores.
    std::vector<Ref<SceneObject>> order;
    for (SceneObject* o : built) {
        // Pre-order from each not-yet-seen object, so parents come before their children.
        std::vector<SceneObject*> stack{o};
        while (!stack.empty()) {
            SceneObject* n = stack.back();
            stack.pop_back();
            if (!seen.insert(n).second) continue;
            order.emplace_back(n);
            // Pushed in reverse so that the first child is popped first and siblings keep their
            // order.
            for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
        }
    }
    for (const Ref<SceneObject>& r : order) world_.BringToLife(r.Get());
}

void World::BringToLife(SceneObject* o) {
    if (!o || o->destroyRequested_) return;
    // Goes by index because OnCreate may attach further behaviours and so reallocate the vector.
    // Those have already been refreshed by their own attach, and a second refresh finds nothing to
    // do.
    for (size_t i = 0; i < o->behaviours_.size(); ++i) RefreshBehaviour(o->behaviours_[i].get());
}

void World::OnBehaviourAttached(Behaviour* b) {
    ++structureVersion_;
    // During a build only the owner is noted, since the recipe may still be writing fields that
    // OnCreate reads.
    if (!constructionStack_.empty()) {
        constructionStack_.back().push_back(b->owner_);
        return;
    }
    RefreshBehaviour(b);
}

void World::OnEnabledChanged(Behaviour* b) {
    if (!constructionStack_.empty()) {
        constructionStack_.back().push_back(b->owner_);
        return;
    }
    RefreshBehaviour(b);
}

void World::OnActiveChanged(SceneObject* o) {
    if (!constructionStack_.empty()) {
        constructionStack_.back().push_back(o);
        return;
    }
    RefreshSubtree(o);
}

void World::RefreshSubtree(SceneObject* root) {
    // The whole subtree is collected before the first callback, because callbacks may re-parent
    // objects and change the child lists being walked.
    std::vector<Ref<SceneObject>> order;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* n = stack.back();
        stack.pop_back();
        order.emplace_back(n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
    for (const Ref<SceneObject>& r : order) BringToLife(r.Get());
}

// Brings one behaviour's callbacks in line with its flags, and may be called at any time because
// it acts on differences only. Attached to an inactive object it does nothing; the first
// activation runs OnCreate and OnEnable, deactivation runs OnDisable, and the next activation runs
// OnEnable alone. A disabled behaviour on an active object still gets OnCreate.
void World::RefreshBehaviour(Behaviour* b) {
    if (b->destroyRequested_) return;
    SceneObject* o = b->owner_;
    if (o->destroyRequested_ && !b->created_) return;
    if (!b->created_ && o->ActiveInHierarchy()) {
        // Set before the callback, so a refresh triggered from inside OnCreate does not create the
        // behaviour again.
        b->created_ = true;
        b->inUpdateList_ = true;
        updateList_.push_back(b);
        pendingStart_.emplace_back(b);
        b->OnCreate();
        if (b->destroyRequested_) return;
    }
    if (!b->created_) return;
    // Read after OnCreate, which may itself have switched the object off.
    const bool active = o->ActiveInHierarchy();
    const bool want = active && b->enabled_;
    if (want && !b->enabledCalled_) {
        // Recorded first, so that a change made inside OnEnable is compared with the new state and
        // can lead to a matching OnDisable.
        b->enabledCalled_ = true;
        b->OnEnable();
    } else if (!want && b->enabledCalled_) {
        b->enabledCalled_ = false;
        // Disabling the behaviour alone leaves its routines running; only an inactive object stops
        // them, except those that survive deactivation.
        if (!active) StopRoutinesOf(b, false);
        b->OnDisable();
    } else if (!active) {
        // A behaviour that was already disabled gets no OnDisable when its object goes inactive,
        // but its routines must still stop.
        StopRoutinesOf(b, false);
    }
}

void World::RequestDestroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* n = stack.back();
        stack.pop_back();
        // The subtree is marked at once but only its top is queued. The behaviours' own flags stay
        // clear until TearDown, so RunUpdates still calls them for the rest of the frame.
        n->destroyRequested_ = true;
        for (SceneObject* c : n->children_) stack.push_back(c);
    }
    pendingDestroyObjects_.push_back(object);
}

void World::RequestDestroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroyRequested_) return;
    pendingDestroyBehaviours_.push_back(behaviour);
}

void World::TearDown(SceneObject* object, std::vector<SceneObject*>& freed) {
    // Pre-order: every behaviour of the subtree leaves its enabled state, then is destroyed.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* n = stack.back();
        stack.pop_back();
        // Marks again, because a child may have been added under the object after the request.
        n->destroyRequested_ = true;
        order.push_back(n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
    for (SceneObject* n : order)
        for (size_t i = 0; i < n->behaviours_.size(); ++i) {
            Behaviour* b = n->behaviours_[i].get();
            StopRoutinesOf(b, true);
            // This pass finishes for the whole subtree before the next begins, so each OnDisable
            // here still finds the other objects undestroyed.
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
    for (SceneObject* n : order)
        for (size_t i = 0; i < n->behaviours_.size(); ++i) {
            Behaviour* b = n->behaviours_[i].get();
            // Repeated because OnDisable may have started a new routine; the flag set next makes
            // StartRoutine refuse any from OnDestroy.
            StopRoutinesOf(b, true);
            b->destroyRequested_ = true;
            // A behaviour whose object was never active had no OnCreate and so gets no OnDestroy.
            if (b->created_) b->OnDestroy();
        }
    // Nothing is freed yet: other teardown callbacks of this pass may still reach these objects.
    freed.insert(freed.end(), order.begin(), order.end());
}

void World::DestroyPending() {
    // Callbacks may request more destruction, so the passes go on until both queues are empty.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyBehaviours_.empty()) {
        std::vector<SceneObject*> freed;
        // Taken out of the member first, so requests made during the loop land in a fresh queue
        // for the next pass.
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (SceneObject* o : objects) {
            // A parent torn down in this pass already took its children.
            if (std::find(freed.begin(), freed.end(), o) != freed.end()) continue;
            TearDown(o, freed);
        }
        auto behaviours = std::move(pendingDestroyBehaviours_);
        pendingDestroyBehaviours_.clear();
        std::vector<Behaviour*> lone;
        for (Behaviour* b : behaviours) {
            // Reading the owner is valid here because FreeObjects comes last in the pass.
            if (b->owner_->destroyRequested_) continue;  // goes with its object
            b->destroyRequested_ = true;
            StopRoutinesOf(b, true);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            if (b->created_) b->OnDestroy();
            lone.push_back(b);
        }
        // Must come before any behaviour is freed, since both the list and this test use raw
        // pointers.
        updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(),
                                         [](Behaviour* b) { return b->destroyRequested_; }),
                          updateList_.end());
        CompactRoutines();
        if (!lone.empty()) ++structureVersion_;
        for (Behaviour* b : lone) {
            auto& list = b->owner_->behaviours_;
            list.erase(std::remove_if(list.begin(), list.end(), [b](const auto& p) { return p.get() == b; }),
                       list.end());
        }
        FreeObjects(freed);
    }
    tweens_->Collect();
    animation_->Collect();
    particles_->Collect();
    physics_->Collect();
}

void World::FreeObjects(const std::vector<SceneObject*>& freed) {
    if (freed.empty()) return;
    ++structureVersion_;
    std::unordered_set<SceneObject*> gone(freed.begin(), freed.end());
    // Only links from surviving parents need cutting. Freeing B with its child C under A removes B
    // from A and leaves the link from B to C alone, as both go.
    for (SceneObject* o : freed)
        if (o->parent_ && !gone.count(o->parent_)) o->parent_->DetachChild(o);
    // Children first within the owned list does not matter: each object owns only its behaviours.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&gone](const std::unique_ptr<SceneObject>& p) { return gone.count(p.get()) != 0; }),
                   objects_.end());
}

void World::DestroyEverything() {
    // Unlike DoLoadScene, this takes the roots kept across loads as well.
    for (const auto& o : objects_)
        if (!o->parent_) RequestDestroy(o.get());
    DestroyPending();
    routines_.clear();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine, bool survivesDeactivation) {
    // The handle now belongs to this function, so a refused routine has to be destroyed here or
    // its frame would leak.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || owner->destroyRequested_ || (!survivesDeactivation && !owner->owner_->ActiveInHierarchy())) {
        Log::Warning("Routine not started: its owner is inactive or destroyed");
        h.destroy();
        return {};
    }
    RoutineEntry e;
    e.id = nextRoutineId_++;
    e.owner = owner;
    e.ownerRef = Ref<Behaviour>(owner);
    e.handle = h;
    e.survivesDeactivation = survivesDeactivation;
    routines_.push_back(std::move(e));
    // Copied before the first resume, after which the entry may be finished or already removed.
    const std::uint64_t id = routines_.back().id;
    // Runs the routine up to its first wait inside this call, not in the next frame.
    ResumeRoutine(routines_.size() - 1);
    return RoutineHandle{id};
}

void World::ResumeRoutine(size_t index) {
    World* previous = g_current;
    g_current = this;
    const std::uint64_t id = routines_[index].id;
    // Makes a stop from inside the routine only leave a request, because a coroutine must not be
    // destroyed while it is executing.
    routines_[index].state = RoutineState::Running;
    Routine::Handle h = routines_[index].handle;
    h.resume();
    // The routine may have started others: the deque keeps this entry's address, but look it up
    // by id anyway in case it was compacted by a nested teardown.
    RoutineEntry* e = nullptr;
    if (index < routines_.size() && routines_[index].id == id) e = &routines_[index];
    else
        for (auto& r : routines_)
            if (r.id == id) e = &r;
    // Routines can start others, and not always in the same world, so each resume puts back the
    // world it found.
    g_current = previous;
    if (!e) {
        if (h.done()) h.destroy();
        return;
    }
    if (h.done() || e->state == RoutineState::StopRequested) FinishRoutine(*e);
    else e->state = RoutineState::Waiting;
}

// Frees the coroutine but leaves the entry in place, so loops and indexes over routines_ stay
// valid until CompactRoutines removes it.
void World::FinishRoutine(RoutineEntry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.state = RoutineState::Finished;
}

bool World::RoutineDue(const RoutineEntry& e) const {
    if (e.state != RoutineState::Waiting || !e.handle) return false;
    const RoutineWait& w = e.handle.promise().wait;
    // A routine suspended in frame 10 is not looked at before frame 11, even when it waits for
    // zero seconds.
    if (time_.frameCount <= w.suspendFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return time_.time + kDueSlack >= w.wakeTime;
        case WaitKind::SecondsRealtime: return time_.unscaledTime + kDueSlack >= w.wakeTime;
        // An empty condition counts as met, so such a routine goes on in the next frame.
        case WaitKind::Until: return !w.until || w.until();
    }
    return true;
}

void World::RunRoutines() {
    // Entries added during the pass have already run to their first wait and are left for a later
    // frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i)
        if (RoutineDue(routines_[i])) ResumeRoutine(i);
    CompactRoutines();
}

void World::CompactRoutines() {
    // Never while one is running: its entry must stay where ResumeRoutine looks for it.
    for (const auto& e : routines_)
        if (e.state == RoutineState::Running || e.state == RoutineState::StopRequested) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return e.state == RoutineState::Finished; }),
                    routines_.end());
}

void World::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : routines_)
        if (e.id == handle.id && e.state != RoutineState::Finished) {
            // ResumeRoutine turns this request into a finish once the routine gives control back.
            if (e.state == RoutineState::Running) e.state = RoutineState::StopRequested;
            else if (e.state == RoutineState::Waiting) FinishRoutine(e);
            return;
        }
}

void World::StopRoutinesOf(Behaviour* owner, bool includeDelayedCalls) {
    for (auto& e : routines_) {
        if (e.owner != owner || e.state == RoutineState::Finished) continue;
        // Deactivation passes false and spares these entries; teardown passes true and stops them
        // too.
        if (e.survivesDeactivation && !includeDelayedCalls) continue;
        if (e.state == RoutineState::Running) e.state = RoutineState::StopRequested;
        else if (e.state == RoutineState::Waiting) FinishRoutine(e);
    }
}

size_t World::RunningRoutineCount() const {
    size_t n = 0;
    for (const auto& e : routines_)
        if (e.Live()) ++n;
    return n;
}

// ---------------------------------------------------------------- frame

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // The ones still waiting (inactive: often most of a scene's screens) close up at the front of
    // the list, in order; a start may add to the list, and what it adds is seen in this pass too.
    size_t kept = 0;
    // Works in place with a read and a write position. From A inactive, B ready, C inactive, B is
    // started, C moves to the second slot and the tail is cut, leaving A and C. The size is read
    // anew each round to catch additions.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].Get();
        if (!b || b->started_ || b->destroyRequested_) continue;
        if (!b->IsActiveAndEnabled()) {
            if (kept != i) pendingStart_[kept] = std::move(pendingStart_[i]);
            ++kept;
            continue;
        }
        b->started_ = true;
        b->OnStart();
    }
    pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(kept), pendingStart_.end());
}

// Steps 2 to 7 of a frame, shared by Step and a loaded scene's first frame.
void World::RunFrameSystems() {
    // Starts precede updates, and RunUpdates skips what has not started, so OnStart comes before a
    // behaviour's first OnUpdate.
    RunStarts();              // 2
    RunUpdates();             // 3
    RunRoutines();            // 4
    tweens_->Step(*this);     // 5
    animation_->Step(*this);  // 6
    particles_->Step(*this);
    physics_->Step(*this);    // 7
}

void World::RunUpdates() {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        // enabledCalled_ covers both the behaviour's own flag and its object's activity, as last
        // settled by RefreshBehaviour.
        if (b->started_ && b->enabledCalled_ && !b->destroyRequested_) b->OnUpdate();
    }
}

void World::RunLoadedSceneFirstFrame() {
    // The platform draws next, and what it shows must be the new scene's first frame, not the scene
    // as built (the default camera, blank badges, actors where the map placed them, unturned). The
    // frame takes no time and keeps the frame count, so a routine waiting for the next frame waits
    // for the next Step; the finger stays where it is, but its press or release this frame was
    // the old scene's.
    time_.deltaTime = 0;
    time_.unscaledDeltaTime = 0;
    pointer_.pressed = pointer_.released = false;
    rawPointer_.pressed = rawPointer_.released = false;
    RunFrameSystems();
    // Destruction it asks for, and a scene load, wait for the next Step's end, as ever.
}

void World::Step(const FrameInput& input) {
    g_current = this;
    inFrame_ = true;

    // 1. Freeze time and input.
    const double delta = input.unscaledDelta > 0 ? input.unscaledDelta : 0;
    // A changed time scale takes effect here, so one scale holds for the whole frame. With a delta
    // of 0.02 and a scale of 0.5, unscaled time gains 0.02 and scaled time 0.01.
    time_.timeScale = pendingTimeScale_;
    time_.unscaledDeltaTime = static_cast<float>(delta);
    time_.deltaTime = static_cast<float>(delta * time_.timeScale);
    time_.unscaledTime += delta;
    time_.time += delta * time_.timeScale;
    time_.frameCount++;
    // A negative value means the platform gave no wall clock. The virtual one then follows
    // unscaled time, so 1.5 seconds after the start it stands 1500 ms past its epoch.
    if (input.wallClockMs >= 0) time_.wallClockMs = input.wallClockMs;
    else time_.wallClockMs = kVirtualEpochMs + static_cast<std::int64_t>(std::llround(time_.unscaledTime * 1000.0));
    rawPointer_ = input.pointer;
    time_.localOffsetMs = input.localOffsetMs;
    // Gets the unscaled delta, so a time scale of zero does not hold up the mixer.
    mixer_->Advance(delta);
    pointer_ = ui_->Route(input.pointer, static_cast<float>(delta));

    RunFrameSystems();          // 2-7
    // Destruction waits until the systems have run, so objects destroyed during them stay
    // allocated to this point.
    DestroyPending();           // 8
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Cleared first, so a load requested while the new scene is built or runs its first frame
        // is kept for the next Step.
        pendingScene_ = -1;
        DoLoadScene(index);
        RunLoadedSceneFirstFrame();
    }
    prefs_->EndOfFrame();
    inFrame_ = false;
}

// Uses the pending scale because the next Step will apply it. At scaled time 10 and unscaled time
// 20 with a scale of 0.5, scaled time 12 maps to 24. A moment already past maps to now, and a
// stopped clock gives infinity.
double World::ScaledToUnscaled(double scaledTime) const {
    if (scaledTime <= time_.time) return time_.unscaledTime;
    const float scale = pendingTimeScale_;
    if (scale <= 0) return std::numeric_limits<double>::infinity();
    return time_.unscaledTime + (scaledTime - time_.time) / scale;
}

// Gives the earliest unscaled time at which known work is due, or infinity if there is none. Plain
// OnUpdate calls are not counted.
double World::NextDueTime() const {
    const double now = time_.unscaledTime;
    if (pendingScene_ >= 0) return now;
    for (const auto& r : pendingStart_)
        if (r && r->IsActiveAndEnabled() && !r->started_) return now;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (e.state == RoutineState::Finished || !e.handle) continue;
        const RoutineWait& w = e.handle.promise().wait;
        switch (w.kind) {
            case WaitKind::Seconds: due = std::min(due, ScaledToUnscaled(w.wakeTime)); break;
            // A wake time already past is raised to now, so the result does not lie behind the
            // clock.
            case WaitKind::SecondsRealtime: due = std::min(due, std::max(now, w.wakeTime)); break;
            case WaitKind::None:
            case WaitKind::NextFrame: due = now; break;
            case WaitKind::Until:
                if (!w.dueHint) due = now;  // polled every frame
                else {
                    const double hint = w.dueHint();
                    // The hint is in scaled time; a negative one adds no due time of its own.
                    if (hint >= 0) due = std::min(due, ScaledToUnscaled(hint));
                }
                break;
        }
    }
    due = std::min(due, tweens_->NextDue(*this));
    due = std::min(due, animation_->NextDue(*this));
    due = std::min(due, particles_->NextDue(*this));
    due = std::min(due, physics_->NextDue(*this));
    return due;
}

void World::SendApplicationPause(bool paused) {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        // Unlike OnUpdate, this also reaches behaviours that are disabled or on inactive objects,
        // as long as they were created.
        if (b->created_ && !b->destroyRequested_) b->OnApplicationPause(paused);
    }
}

}  // namespace engine
