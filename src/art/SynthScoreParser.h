// A parsed `synth` description from content/sounds.json: what Synthesize plays.
//
// The text is a list of parts separated by ';' (docs/sounds.md has the full grammar):
//   <wave> [<from>[><to>]] <seconds> [attack <s>] [decay <s>] [at <s>] [gain <g>]   a one-shot voice
//   melody <wave> <notes...> bpm <n> [gain <g>]                                    a looping phrase
//   bass <wave> <notes...> [gain <g>]                                              a looping phrase
// Waves are sine, square, triangle, saw and noise (for noise the optional pitch is its low-pass
// cutoff). Pitches are Hz or note names (A4, C#5, Bb3). In phrases "-" holds the previous note
// and "." is a rest. Parse never throws: a bad text gives an error naming the part and token.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Result.h"

namespace art {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

struct SynthVoice {
    SynthWave wave = SynthWave::Sine;
    float fromHz = 0, toHz = 0;  // 0 for noise without a cutoff
    float seconds = 0;
    float attack = -1, decay = -1;  // -1: the short default that only prevents clicks
    float at = 0;
    float gain = 1;
};

struct SynthNote {
    float hz = 0;    // 0: a rest
    int beats = 1;   // with the "-" holds that follow it
};

struct SynthPhrase {
    bool bass = false;
    SynthWave wave = SynthWave::Sine;
    std::vector<SynthNote> notes;
    int beats = 0;  // total, holds and rests included
    float bpm = 0;  // 0 when not given
    float gain = 1;
};

struct SynthScore {
    std::vector<SynthVoice> voices;
    std::vector<SynthPhrase> phrases;
    bool IsMusic() const { return !phrases.empty(); }
};

class SynthScoreParser {
public:
    static engine::Result<SynthScore> Parse(const std::string& text);
    // A pitch in Hz from "440" or a note name ("A4", "F#3", "Bb5"); false on anything else.
    static bool ParsePitch(const std::string& token, float& hz);
};

}  // namespace art
