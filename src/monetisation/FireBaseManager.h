// The game's only door to the analytics service: one operation per game event, and the player's
// retention day reported once per run.
//
// One live instance per process: `instance()` makes it on first use (a scene object named
// "FireBaseManager" kept across scene loads), or an authored one becomes it when created; a later
// duplicate destroys its own scene object. Before its first frame it asks the analytics client to
// check its dependencies; when the check reports the service available it runs the retention
// computation and only then sets `inited`. Every event operation sends only while `inited` is
// true and the network is reachable at the moment of the call; otherwise the event is dropped:
// nothing is queued, retried or reported. Main thread only (the check completes from a routine).
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace monetisation {

class FireBaseManager : public engine::Behaviour {
public:
    static constexpr const char* kFirstLoginKey = "FirstLogin";

    // The live instance, made on first use. Null only when there is no World to make it in.
    static FireBaseManager* instance();

    // The service reported itself available; set once, never cleared.
    bool inited = false;

    void LogPlayLevel(int level, const std::string& skin);
    void LogWin(int level);
    void LogLoose(int level);
    void LogShowRewardedAd(const std::string& eventName);
    void LogShowIntersAd(const std::string& eventName, int level);
    void UnlockHeroSkin(const std::string& skin);
    void LogClickBanner();
    void LogRate(const std::string& eventName);
    void LogOther(const std::string& eventName, const std::string& parameter);
    // A hint asked for on `level` ("Hint", parameter "Level").
    void LogHint(int level);

    // The device culture's short date text ("M/d/yyyy") of a day counted from 1970-01-01, and back;
    // false for a text that does not read as such a date.
    static std::string ShortDateText(long long day);
    static bool ReadShortDate(const std::string& text, long long& day);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static thread_local FireBaseManager* _instance;

    bool CanSend() const;
    void CalculateRetention();
    void LogRetentionConversion(int days, int curLevel);
};

}  // namespace monetisation
