// Oscillators, the layout of a music loop and the voice of one note.
#include "art/MusicNotes.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limiting correction for the jumps of square and saw waves, so high notes do not hiss.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

// Sine of a phase in cycles, from a table: the oscillators call it millions of times per loop.
double SineOf(double phase) {
    constexpr int kSize = 4096;
    static const std::vector<double> table = [] {
        std::vector<double> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[static_cast<size_t>(i)] = std::sin(kTwoPi * i / kSize);
        return t;
    }();
    const double x = (phase - std::floor(phase)) * kSize;
    const auto i = static_cast<size_t>(x);
    const double f = x - static_cast<double>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Waves of comparable loudness: the bright ones are scaled down.
double WaveSample(SynthWave wave, double phase, double dt) {
    switch (wave) {
        case SynthWave::Sine: return SineOf(phase);
        case SynthWave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case SynthWave::Square: {
            double v = phase < 0.5 ? 1 : -1;
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            return v * 0.45;
        }
        case SynthWave::Saw: return (2 * phase - 1 - PolyBlep(phase, dt)) * 0.55;
        case SynthWave::Noise: return 0;
    }
    return 0;
}

MusicLayout LayOutMusic(const SynthScore& score, size_t total, int rate) {
    MusicLayout layout;
    layout.total = total;
    const double lengthSeconds = static_cast<double>(total) / rate;
    // The first phrase with a tempo sets the pattern; it repeats a whole number of times.
    const SynthPhrase* lead = nullptr;
    for (const SynthPhrase& p : score.phrases)
        if (p.bpm > 0 && !lead) lead = &p;
    const double patternAtTempo = lead->beats * 60.0 / lead->bpm;
    const double repeats = std::max(1.0, std::round(lengthSeconds / patternAtTempo));
    const double pattern = lengthSeconds / repeats;
    const auto n = static_cast<long long>(total);
    for (const SynthPhrase& p : score.phrases) {
        // Every phrase spans the pattern: a bass of 8 notes under 16 melody notes moves in halves.
        const double beat = pattern / p.beats;
        for (int r = 0; r < static_cast<int>(repeats); ++r) {
            double t = r * pattern;
            for (const SynthNote& note : p.notes) {
                if (note.hz > 0) {
                    MusicNote m;
                    m.phrase = &p;
                    m.hz = note.hz;
                    m.beats = note.beats;
                    m.beatSeconds = beat;
                    const double held = m.beats * beat;
                    const double release = p.bass ? 0.12 : 0.25;
                    const auto first = static_cast<long long>(std::llround(t * rate));
                    m.start = (first % n + n) % n;
                    m.count = static_cast<long long>(std::llround((held + release) * rate));
                    layout.notes.push_back(m);
                }
                t += note.beats * beat;
            }
        }
    }
    // A soft echo of the whole mix, three quarters of a lead beat behind.
    layout.echoDelay = static_cast<size_t>(std::llround(pattern / lead->beats * 0.75 * rate)) % total;
    return layout;
}

NoteVoice::NoteVoice(const MusicNote& note, int rate)
    : phrase_(note.phrase),
      rate_(rate),
      hz_(note.hz),
      held_(note.beats * note.beatSeconds),
      release_(note.phrase->bass ? 0.12 : 0.25),
      attack_(note.phrase->bass ? 0.02 : 0.008),
      level_(note.phrase->gain * (note.phrase->bass ? 0.5 : 0.42)),
      ringStep_(std::exp((note.phrase->bass ? -3.0 : -5.0) / rate)),
      shimmerStep_(std::exp(-6.0 / rate)),
      count_(note.count) {}

double NoteVoice::Next() {
    const bool bass = phrase_->bass;
    const double t = static_cast<double>(i_++) / rate_;
    double env = std::min(1.0, t / attack_);
    // A plucked melody that rings down towards a soft sustain; a bass that breathes gently.
    // Exponential curves advance by one factor per sample rather than being computed afresh.
    env *= bass ? 0.75 + 0.25 * ring_ : 0.4 + 0.6 * ring_;
    ring_ *= ringStep_;
    if (t > held_) {
        const double x = 1 - (t - held_) / release_;
        env *= x * x;
    }
    const double vibrato = bass ? 0 : 0.004 * SineOf(5.5 * t) * std::min(1.0, t * 4);
    const double f = hz_ * (1 + vibrato);
    const double dt = f / rate_;
    double s = WaveSample(phrase_->wave, phase_, dt);
    // A quiet octave above gives the sine melodies a bell-like shimmer.
    if (!bass && phrase_->wave == SynthWave::Sine) s = s * 0.85 + SineOf(overtone_) * 0.15 * shimmer_;
    shimmer_ *= shimmerStep_;
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    overtone_ += 2 * dt;
    if (overtone_ >= 1) overtone_ -= 1;
    return s * env * level_;
}

}  // namespace art
