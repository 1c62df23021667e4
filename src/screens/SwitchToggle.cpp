// The settings' sound and music switches.
#include "screens/SwitchToggle.h"

#include "engine/data/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/StringDefine.h"
#include "services/AudioManager.h"

namespace screens {

namespace {
std::string BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// The map is built on the first call, not at program start, so it doesn't depend on the order in
// which other files' statics are set up.
const std::map<SwitchToggleType, std::string>& SwitchToggle::switchToggleTypeString() {
    static const std::map<SwitchToggleType, std::string> keys = {
        {SwitchToggleType::Music, progress::StringDefine::Music}, {SwitchToggleType::Sound, progress::StringDefine::Sound}};
    return keys;
}

// A type missing from the map, such as None, gives an empty key. OnEnable and OnSwitch return on
// it, so an unset switch neither reads nor writes a preference.
std::string SwitchToggle::Key() const {
    const auto& keys = switchToggleTypeString();
    const auto it = keys.find(switchToggleType);
    return it == keys.end() ? std::string() : it->second;
}

void SwitchToggle::OnCreate() {
    toggle = engine::Ref<engine::ui::Toggle>(Owner().GetBehaviour<engine::ui::Toggle>());
    if (engine::ui::Toggle* t = toggle.Get()) t->AddListener([this](bool on) { OnSwitch(on); });
    if (engine::ui::RectTransform* handle = uiHandleRectTransfrom.Get()) {
        handleRectImg = engine::Ref<engine::ui::Image>(handle->GetImage());
        if (engine::ui::RectTransform* track = handle->ParentRect())
            backgroundImage = engine::Ref<engine::ui::Image>(track->GetImage());
        // The authored position must be read before PlaceHandle first moves the handle, because
        // both places are worked out from it.
        handlePosition = handle->AnchoredPosition();
    }
}

void SwitchToggle::OnEnable() {
    const std::string key = Key();
    if (key.empty()) return;
    // A preference never stored reads as 1, so a switch starts on. Any stored value other than 1
    // counts as off.
    const int value = GetWorld().Prefs().GetInt(key, 1);
    engine::Log::Info("switchToggleTypeString[switchToggleType]:" + key + " savedValue:" + std::to_string(value));
    const bool on = value == 1;
    // When the state differs, this runs OnSwitch, which also plays the click and stores the same
    // value again. When it doesn't, nothing is notified, so the two calls below still have to
    // place the handle and set the pictures.
    if (engine::ui::Toggle* t = toggle.Get()) t->SetIsOn(on);  // notifies OnSwitch only when it differs
    PlaceHandle(on);
    ShowSprites(on);
}

void SwitchToggle::OnSwitch(bool on) {
    const std::string key = Key();
    if (key.empty()) return;
    services::AudioManager* audio = services::AudioManager::instance;
    if (audio) audio->PlaySound(services::AudioType::ClickCommon);
    const engine::ui::Toggle* t = toggle.Get();
    // The handle follows the toggle's own state; `on` is used only when the toggle is gone.
    PlaceHandle(t ? t->IsOn() : on);
    engine::Log::Info("OnSwitch:" + key + " on:" + BoolText(on));
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    prefs.SetInt(key, on ? 1 : 0);
    engine::Log::Info("OnSwitch 2:" + std::to_string(prefs.GetInt(key, 1)));
    ShowSprites(on);
    // The choice is already stored and shown by now, so without an AudioManager only the sound
    // side is skipped.
    if (!audio) return;
    if (switchToggleType == SwitchToggleType::Music) {
        if (on) {
            engine::Log::Info("play music");
            audio->PlayMusicMenu();
        } else {
            audio->StopMusic();
        }
    } else if (switchToggleType == SwitchToggleType::Sound && !on) {
        // Every effect checks the switch as it starts; one already sounding stops here too.
        audio->StopSounds();
    }
}

void SwitchToggle::PlaceHandle(bool on) {
    engine::ui::RectTransform* handle = uiHandleRectTransfrom.Get();
    if (!handle) return;
    // Worked out from the saved off place, not from where the handle is now, so repeated calls
    // with one state don't flip it. An off place of (-40, 0) gives (40, 0) for on.
    handle->SetAnchoredPosition(on ? engine::Vector2{-handlePosition.x, -handlePosition.y} : handlePosition);
}

// The pictures depend on `on` alone, so calling this twice, as a change made through OnEnable
// does, ends the same.
void SwitchToggle::ShowSprites(bool on) {
    if (engine::ui::Image* bg = backgroundImage.Get()) bg->SetSprite(on ? backgroundOnImage : backgroundOffImage);
    if (engine::ui::Image* h = handleRectImg.Get()) h->SetSprite(on ? handleImageOn : handleImageOff);
}

void SwitchToggle::OnDestroy() {
    // The switch's own toggle hears nobody else.
    if (engine::ui::Toggle* t = toggle.Get()) t->RemoveAllListeners();
}

}  // namespace screens
