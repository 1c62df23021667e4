// How the local stand-ins for outside services behave this run, as the front end was told
// (`quillmere-cli app --ads fill|nofill|close`). The stand-ins read it when they are asked for
// something; the default is what a phone with a good connection sees.
#pragma once

namespace sdk {

// fill: an ad is ready and plays to its end; nofill: no ad is ever ready; close: an ad is ready
// but the player closes it before it ends (a rewarded video then pays nothing).
enum class AdFill { Fill, NoFill, Close };

struct StandInSettings {
    static thread_local AdFill ads;
};

inline thread_local AdFill StandInSettings::ads = AdFill::Fill;

}  // namespace sdk
