// The engine's world: scenes, scene objects and their behaviours, and the frame.
//
// One frame (World::Step), in this order and no other:
//   1. time and input for the frame are frozen (and the mixer advanced); the UI routes the
//      pointer (clicks, toggles and scroll drags fire here) and Pointer() keeps only the
//      presses no control took (ui/UiSystem.h)
//   2. behaviours that became ready run OnStart
//   3. OnUpdate of every active behaviour, in creation order
//   4. due routines and delayed calls resume, in the order they were started
//   5. tweens step; their completions fire
//   6. skeletons step, then particle systems; events and completions fire
//   7. bodies move; trigger contacts fire
//   8. deferred destruction, then a pending scene load and the new scene's first frame, of no
//      duration (steps 2 to 7 once more, without a press or release; what it destroys goes at
//      the next frame's end), then the preference store is flushed
// The platform draws after Step returns. Right after a load it so draws the new scene's first
// frame (the camera framed, actors on their blocks and facing their way, an entrance begun), never
// the scene as built. Game code reaches the world through World::Current().
//
// Threads: the current world, the log, instance ids and every singleton of the game are per thread,
// so a worker thread may run whole games of its own (the hint search) beside the window's game.
// An object never crosses threads; each world is stepped by the thread that made it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/HappeningLog.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

class TweenManager;
class AnimationSystem;
class ParticleWorld;
class PhysicsWorld;
class AudioMixer;
class DataFolder;
class PreferenceStore;
class Resources;
class Random;
namespace ui {
class UiSystem;
}

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to; a new World becomes current, and stops being so when it dies.
    static World* Current();
    static void SetCurrent(World* world);

    // ---- scenes
    using SceneBuilder = std::function<void(World&)>;
    // Build index = order of registration.
    int RegisterScene(std::string name, SceneBuilder build);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    // Deferred to the end of the frame. An unknown name or index is logged and ignored.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads at once, outside a frame (the platform's first scene, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const;
    int ActiveSceneBuildIndex() const { return activeScene_; }
    bool HasPendingSceneLoad() const { return pendingScene_ >= 0; }

    // ---- objects
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& t, Vector3 position, float rotation, SceneObject* parent = nullptr);

    // While a Construction lives, new behaviours wait; at its end every object built under it
    // is brought to life in creation order. Instantiate and scene builds use one.
    class Construction {
    public:
        explicit Construction(World& w);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        World& world_;
    };

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindObjectByName(const std::string& name) const;
    // The live objects with this tag, in creation order (inactive ones only when asked).
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag, bool includeInactive = false) const;
    size_t ObjectCount() const { return objects_.size(); }
    // Changes whenever an object or a behaviour is made or freed (never on activation or a
    // destroy request alone): a list of behaviours found by a search stays complete, in creation
    // order, and points only at live behaviours while this is unchanged.
    std::uint64_t StructureVersion() const { return structureVersion_; }

    // ---- frame
    void Step(const FrameInput& input);
    // Unscaled time of the next moment anything is due (routine wake-up, delayed call, tween end,
    // animation event or completion, particle end, a pending first frame: now); infinity if none.
    double NextDueTime() const;
    // Converts a due moment in scaled time to unscaled time under the current time scale.
    double ScaledToUnscaled(double scaledTime) const;
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) { pendingTimeScale_ = scale; }
    float TimeScale() const { return pendingTimeScale_; }
    bool InFrame() const { return inFrame_; }
    // The pointer as the game sees it: presses the UI took are not in it.
    const PointerState& Pointer() const { return pointer_; }
    // The pointer as the platform handed it over.
    const PointerState& RawPointer() const { return rawPointer_; }
    void SendApplicationPause(bool paused);

    // ---- screen
    Vector2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }

    // ---- services
    TweenManager& Tweens() { return *tweens_; }
    AnimationSystem& Animation() { return *animation_; }
    ParticleWorld& Particles() { return *particles_; }
    PhysicsWorld& Physics() { return *physics_; }
    AudioMixer& Mixer() { return *mixer_; }
    void SetMixer(AudioMixer* mixer);  // not owned; null restores the silent mixer
    PreferenceStore& Prefs() { return *prefs_; }
    void SetPrefs(PreferenceStore* store);  // not owned; null restores a memory store
    DataFolder& Data() { return *data_; }
    void SetData(DataFolder* folder);  // not owned; null restores a memory folder
    Resources& GetResources() { return *resources_; }
    Random& Rng() { return *random_; }
    ui::UiSystem& Ui() { return *ui_; }
    // What happened, for drivers and logs; a loaded scene posts "scene" {name}.
    HappeningLog& Happenings() { return happenings_; }
    NetworkReachability Reachability() const { return reachability_; }
    void SetReachability(NetworkReachability r) { reachability_ = r; }

    // Routines started and not yet finished or stopped (tests count them).
    size_t RunningRoutineCount() const;
    // The frame now; a routine's waits (WaitSeconds and friends) note it when they suspend.
    std::int64_t FrameCount() const { return time_.frameCount; }

private:
    // SceneObject and Behaviour are the world's only clients for the bookkeeping below: game code
    // destroys, activates and starts routines through them, never through the world.
    friend class SceneObject;
    friend class Behaviour;

    void RequestDestroy(SceneObject* object);
    void RequestDestroy(Behaviour* behaviour);
    void OnActiveChanged(SceneObject* object);
    void OnBehaviourAttached(Behaviour* behaviour);
    void OnEnabledChanged(Behaviour* behaviour);
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine, bool survivesDeactivation = false);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(Behaviour* owner, bool includeDelayedCalls);

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    // Waiting (suspended until due) -> Running (being resumed) -> Waiting again, or Finished
    // when it returns. A stop while it runs marks it StopRequested and it finishes as soon as it
    // suspends; a stop while it waits finishes it at once. Finished entries have no coroutine and
    // are dropped by CompactRoutines.
    enum class RoutineState { Waiting, Running, StopRequested, Finished };
    struct RoutineEntry {
        std::uint64_t id = 0;
        Behaviour* owner = nullptr;
        Ref<Behaviour> ownerRef;
        Routine::Handle handle;
        bool survivesDeactivation = false;
        RoutineState state = RoutineState::Waiting;
        bool Live() const { return state == RoutineState::Waiting || state == RoutineState::Running; }
    };
    void FinishRoutine(RoutineEntry& e);

    void BringToLife(SceneObject* object);
    void RefreshSubtree(SceneObject* root);
    void RefreshBehaviour(Behaviour* b);
    void RunFrameSystems();
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void ResumeRoutine(size_t index);
    bool RoutineDue(const RoutineEntry& e) const;
    void CompactRoutines();
    void DestroyPending();
    void TearDown(SceneObject* object, std::vector<SceneObject*>& freed);
    void FreeObjects(const std::vector<SceneObject*>& freed);
    void DoLoadScene(int index);
    void RunLoadedSceneFirstFrame();
    void DestroyEverything();

    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::uint64_t structureVersion_ = 0;
    std::vector<Behaviour*> updateList_;                 // creation order; null after destruction
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<SceneObject*> pendingDestroyObjects_;
    std::vector<Behaviour*> pendingDestroyBehaviours_;
    std::vector<std::vector<SceneObject*>> constructionStack_;

    std::vector<RoutineEntry> routines_;
    std::uint64_t nextRoutineId_ = 1;

    FrameTime time_;
    float pendingTimeScale_ = 1;
    PointerState pointer_;
    PointerState rawPointer_;
    bool inFrame_ = false;
    Vector2 screenSize_{540, 960};
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;

    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<ParticleWorld> particles_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioMixer> silentMixer_;
    AudioMixer* mixer_ = nullptr;
    std::unique_ptr<PreferenceStore> memoryPrefs_;
    PreferenceStore* prefs_ = nullptr;
    std::unique_ptr<DataFolder> memoryData_;
    DataFolder* data_ = nullptr;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<ui::UiSystem> ui_;
    HappeningLog happenings_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->IsDestroyRequested()) continue;
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (T* t = o->GetBehaviour<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->IsDestroyRequested()) continue;
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        for (const auto& b : o->Behaviours())
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    }
    return out;
}

}  // namespace engine
