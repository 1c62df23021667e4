// Oscillators, envelopes and the loop-aware mixer behind Synthesize.
#include "art/Synthesize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/SynthScoreParser.h"

namespace art {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Sine of a phase in cycles, from a table: the oscillators call it millions of times per loop.
double Sine(double phase) {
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

// Waves of comparable loudness: the bright ones are scaled down.
double WaveSample(SynthWave wave, double phase, double dt) {
    switch (wave) {
        case SynthWave::Sine: return Sine(phase);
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

// A small deterministic noise source.
struct NoiseSource {
    std::uint32_t state = 0x12345678u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    double e = attack > 0 ? std::min(1.0, t / attack) : 1;
    if (decay > 0 && t > length - decay) {
        const double x = (length - t) / decay;
        e *= x * x;
    }
    return e;
}

void RenderVoice(const SynthVoice& v, std::vector<double>& out, int rate, std::uint32_t seed) {
    const double attack = v.attack >= 0 ? std::max<double>(v.attack, 0.001) : 0.003;
    const double decay = v.decay >= 0 ? std::max<double>(v.decay, 0.004) : 0.006;
    const auto start = static_cast<long long>(std::llround(static_cast<double>(v.at) * rate));
    const auto count = static_cast<long long>(std::llround(static_cast<double>(v.seconds) * rate));
    double phase = 0, low = 0;
    NoiseSource noise{seed * 2654435761u + 1u};
    const double cutoff = v.fromHz > 0 ? v.fromHz : 7000;
    const double smoothing = 1 - std::exp(-kTwoPi * cutoff / rate);
    double hz = v.fromHz;
    const double glide = v.fromHz > 0 ? std::pow(static_cast<double>(v.toHz) / v.fromHz, 1.0 / (static_cast<double>(v.seconds) * rate)) : 1;
    for (long long i = 0; i < count; ++i) {
        const long long at = start + i;
        if (at >= static_cast<long long>(out.size())) break;
        const double t = static_cast<double>(i) / rate;
        const double env = Envelope(t, v.seconds, attack, decay);
        double s = 0;
        if (v.wave == SynthWave::Noise) {
            low += (noise.Next() - low) * smoothing;
            s = low * std::sqrt((2 - smoothing) / smoothing) * 0.35;
        } else {
            const double dt = hz / rate;
            hz *= glide;
            s = WaveSample(v.wave, phase, dt);
            phase += dt;
            phase -= std::floor(phase);
        }
        out[static_cast<size_t>(at)] += s * env * v.gain;
    }
}

// One note of a phrase, written round the loop so tails wrap into the start.
void RenderNote(const SynthPhrase& p, double hz, double startSeconds, double beats, double beatSeconds,
                std::vector<double>& loop, int rate) {
    const double held = beats * beatSeconds;
    const double release = p.bass ? 0.12 : 0.25;
    const double attack = p.bass ? 0.02 : 0.008;
    const auto first = static_cast<long long>(std::llround(startSeconds * rate));
    const auto count = static_cast<long long>(std::llround((held + release) * rate));
    const auto n = static_cast<long long>(loop.size());
    double phase = 0, overtone = 0;
    // Exponential curves advanced by one factor per sample rather than computed afresh.
    double ring = 1, shimmer = 1;
    size_t index = static_cast<size_t>((first % n + n) % n);
    const double level = p.gain * (p.bass ? 0.5 : 0.42);
    const double ringStep = std::exp((p.bass ? -3.0 : -5.0) / rate), shimmerStep = std::exp(-6.0 / rate);
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = std::min(1.0, t / attack);
        // A plucked melody that rings down towards a soft sustain; a bass that breathes gently.
        env *= p.bass ? 0.75 + 0.25 * ring : 0.4 + 0.6 * ring;
        ring *= ringStep;
        if (t > held) {
            const double x = 1 - (t - held) / release;
            env *= x * x;
        }
        const double vibrato = p.bass ? 0 : 0.004 * Sine(5.5 * t) * std::min(1.0, t * 4);
        const double f = hz * (1 + vibrato);
        const double dt = f / rate;
        double s = WaveSample(p.wave, phase, dt);
        // A quiet octave above gives the sine melodies a bell-like shimmer.
        if (!p.bass && p.wave == SynthWave::Sine) s = s * 0.85 + Sine(overtone) * 0.15 * shimmer;
        shimmer *= shimmerStep;
        phase += dt;
        if (phase >= 1) phase -= 1;
        overtone += 2 * dt;
        if (overtone >= 1) overtone -= 1;
        loop[index] += s * env * level;
        if (++index == loop.size()) index = 0;
    }
}

std::vector<double> RenderMusic(const SynthScore& score, size_t total, int rate) {
    std::vector<double> loop(total, 0.0);
    const double lengthSeconds = static_cast<double>(total) / rate;
    // The first phrase with a tempo sets the pattern; it repeats a whole number of times.
    const SynthPhrase* lead = nullptr;
    for (const SynthPhrase& p : score.phrases)
        if (p.bpm > 0 && !lead) lead = &p;
    const double patternAtTempo = lead->beats * 60.0 / lead->bpm;
    const double repeats = std::max(1.0, std::round(lengthSeconds / patternAtTempo));
    const double pattern = lengthSeconds / repeats;
    for (const SynthPhrase& p : score.phrases) {
        // Every phrase spans the pattern: a bass of 8 notes under 16 melody notes moves in halves.
        const double beat = pattern / p.beats;
        for (int r = 0; r < static_cast<int>(repeats); ++r) {
            double t = r * pattern;
            for (const SynthNote& note : p.notes) {
                if (note.hz > 0) RenderNote(p, note.hz, t, note.beats, beat, loop, rate);
                t += note.beats * beat;
            }
        }
    }
    // A soft echo of the whole mix, also round the loop, three quarters of a lead beat behind.
    const auto delay = static_cast<size_t>(std::llround(pattern / lead->beats * 0.75 * rate)) % total;
    if (delay > 0) {
        const std::vector<double> dry = loop;
        for (size_t i = 0; i < total; ++i) {
            loop[i] += 0.22 * dry[(i + total - delay) % total] + 0.08 * dry[(i + 2 * (total - delay)) % total];
        }
    }
    return loop;
}

std::vector<double> RenderEffect(const SynthScore& score, size_t total, int rate) {
    std::vector<double> out(total, 0.0);
    std::uint32_t seed = 1;
    for (const SynthVoice& v : score.voices) RenderVoice(v, out, rate, seed++);
    // Whatever a voice still has at the clip's end is faded, and DC is blocked.
    const size_t ramp = std::min(total, static_cast<size_t>(rate / 200));
    for (size_t i = 0; i < ramp; ++i) out[total - 1 - i] *= static_cast<double>(i) / static_cast<double>(ramp);
    const double r = 1 - kTwoPi * 12.0 / rate;
    double previous = 0, y = 0;
    for (double& s : out) {
        y = s - previous + r * y;
        previous = s;
        s = y;
    }
    return out;
}

}  // namespace

SynthResult TrySynthesize(const std::string& synth, float lengthSeconds, int sampleRate) {
    SynthResult result;
    if (!(lengthSeconds > 0) || lengthSeconds > kMaxSynthSeconds) {
        result.error = "length must be more than 0 and at most 600 seconds";
        return result;
    }
    if (sampleRate < 1000 || sampleRate > 192000) {
        result.error = "sample rate must be 1000..192000";
        return result;
    }
    const SynthScoreResult parsed = SynthScoreParser::Parse(synth);
    if (!parsed.ok()) {
        result.error = parsed.error;
        return result;
    }
    const size_t total = std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(lengthSeconds) * sampleRate)));
    const std::vector<double> mix =
        parsed.score.IsMusic() ? RenderMusic(parsed.score, total, sampleRate) : RenderEffect(parsed.score, total, sampleRate);
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    const double gain = peak > 1e-9 ? kPeakLevel / peak : 0;
    result.samples.resize(total);
    for (size_t i = 0; i < total; ++i) result.samples[i] = static_cast<float>(mix[i] * gain);
    return result;
}

std::vector<float> Synthesize(const std::string& synth, float lengthSeconds, int sampleRate) {
    SynthResult r = TrySynthesize(synth, lengthSeconds, sampleRate);
    if (r.ok()) return std::move(r.samples);
    if (!(lengthSeconds > 0) || lengthSeconds > kMaxSynthSeconds || sampleRate < 1000 || sampleRate > 192000) return {};
    return std::vector<float>(static_cast<size_t>(std::llround(static_cast<double>(lengthSeconds) * sampleRate)), 0.0f);
}

}  // namespace art
