// The art library's sound entry point: turns a `synth` description from content/sounds.json into
// mono samples. Called by the desktop audio layer once per sound when it loads the sound list;
// pure and deterministic (noise included), safe from any thread.
//
// The result has exactly round(lengthSeconds × sampleRate) samples in −1..1, peaking at
// kPeakLevel, with no DC offset to speak of. One-shot voices start and end at silence with short
// ramps so nothing clicks. Music (melody and bass phrases) is rendered as a loop: the phrase is
// fitted a whole number of times into the length (the tempo bends slightly to make it fit) and
// every note's tail wraps round to the start, so the last sample runs smoothly into the first.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Result.h"

namespace art {

constexpr float kPeakLevel = 0.8f;
constexpr float kMaxSynthSeconds = 600;

// On a bad description, a length or rate that is not positive, or a length beyond
// kMaxSynthSeconds: no samples and an error in words.
engine::Result<std::vector<float>> TrySynthesize(const std::string& synth, float lengthSeconds, int sampleRate);

// As TrySynthesize, but a bad description plays as silence of the asked length (empty when the
// length or rate themselves are unusable), so a typo in the sound list never stops the game.
std::vector<float> Synthesize(const std::string& synth, float lengthSeconds, int sampleRate);

}  // namespace art
