// The notes of a music description and the voice that sounds one of them: what the whole-loop
// renderer (Synthesize) and the streaming one (MusicStream) share, so both make the same sound.
// Internal to the art library.
#pragma once

#include <cstddef>
#include <vector>

#include "art/SynthScoreParser.h"

namespace art {

// One note of the loop: where it starts (a sample index in 0..loop length) and how long it sounds,
// release included; its tail may run past the loop's end and wraps round to the start.
struct MusicNote {
    const SynthPhrase* phrase = nullptr;
    double hz = 0;
    double beats = 0;
    double beatSeconds = 0;
    long long start = 0;
    long long count = 0;
};

// Every note of a music score laid into a loop of `total` samples, with the echo's delay in
// samples (0: no echo). The first phrase with a tempo sets the pattern; the score must be music.
struct MusicLayout {
    std::vector<MusicNote> notes;  // in the order the whole-loop renderer sums them
    size_t total = 0;
    size_t echoDelay = 0;
};
MusicLayout LayOutMusic(const SynthScore& score, size_t total, int rate);

// Echo levels of the first and second repeat.
constexpr double kEchoFirst = 0.22, kEchoSecond = 0.08;

// A note sounding: Next gives its samples one after another, `count` of them in all.
class NoteVoice {
public:
    NoteVoice(const MusicNote& note, int rate);
    double Next();
    long long Done() const { return i_; }
    long long Count() const { return count_; }

private:
    const SynthPhrase* phrase_;
    int rate_;
    double hz_, held_, release_, attack_, level_, ringStep_, shimmerStep_;
    long long count_;
    long long i_ = 0;
    double phase_ = 0, overtone_ = 0, ring_ = 1, shimmer_ = 1;
};

// The oscillators, shared by the voices and the notes.
double SineOf(double phase);
double WaveSample(SynthWave wave, double phase, double dt);

}  // namespace art
