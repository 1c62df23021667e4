// Oscillators, envelopes and the loop-aware mixer behind Synthesize.
#include "art/Synthesize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/MusicNotes.h"
#include "art/SynthScoreParser.h"

namespace art {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small deterministic noise source.
struct NoiseSource {
    // Xorshift turns a state of zero into zero again and would stay stuck there, so the state must
    // start non-zero. A non-zero state never becomes zero, which keeps Next strictly between -1
    // and 1.
    std::uint32_t state = 0x12345678u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Attack and decay are multiplied, so they may overlap in a short voice without a jump. The decay
// is squared: with length 1 and decay 0.2, t = 0.9 gives x = 0.5 and a level of 0.25.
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
    // Negative means "not given" and takes the default; a given time, even 0, is raised to at
    // least 1 ms of attack and 4 ms of decay.
    const double attack = v.attack >= 0 ? std::max<double>(v.attack, 0.001) : 0.003;
    const double decay = v.decay >= 0 ? std::max<double>(v.decay, 0.004) : 0.006;
    const auto start = static_cast<long long>(std::llround(static_cast<double>(v.at) * rate));
    const auto count = static_cast<long long>(std::llround(static_cast<double>(v.seconds) * rate));
    double phase = 0, low = 0;
    // The odd multiplier gives different seeds different states, so two noise voices do not play
    // the same sequence.
    NoiseSource noise{seed * 2654435761u + 1u};
    const double cutoff = v.fromHz > 0 ? v.fromHz : 7000;
    // One-pole low-pass step: at 44100 Hz a 7000 Hz cutoff gives about 0.63, the share of the gap
    // to the new noise value closed per sample.
    const double smoothing = 1 - std::exp(-kTwoPi * cutoff / rate);
    double hz = v.fromHz;
    // The pitch is multiplied by this each sample, so equal times cover equal musical intervals: a
    // glide from 400 to 800 Hz passes about 566 Hz halfway.
    const double glide = v.fromHz > 0 ? std::pow(static_cast<double>(v.toHz) / v.fromHz, 1.0 / (static_cast<double>(v.seconds) * rate)) : 1;
    for (long long i = 0; i < count; ++i) {
        const long long at = start + i;
        if (at >= static_cast<long long>(out.size())) break;
        const double t = static_cast<double>(i) / rate;
        const double env = Envelope(t, v.seconds, attack, decay);
        double s = 0;
        if (v.wave == SynthWave::Noise) {
            low += (noise.Next() - low) * smoothing;
            // Filtering white noise scales its variance by smoothing / (2 - smoothing); the square
            // root undoes that, so a low cutoff is not quieter.
            s = low * std::sqrt((2 - smoothing) / smoothing) * 0.35;
        } else {
            const double dt = hz / rate;
            hz *= glide;
            s = WaveSample(v.wave, phase, dt);
            phase += dt;
            // Phase counts cycles and is kept in 0..1, so precision does not fade in long voices.
            phase -= std::floor(phase);
        }
        out[static_cast<size_t>(at)] += s * env * v.gain;
    }
}

// Every note written round the loop, so tails wrap into the start; then the echo, round it too.
std::vector<double> RenderMusic(const SynthScore& score, size_t total, int rate) {
    std::vector<double> loop(total, 0.0);
    const MusicLayout layout = LayOutMusic(score, total, rate);
    for (const MusicNote& note : layout.notes) {
        NoteVoice voice(note, rate);
        auto index = static_cast<size_t>(note.start);
        for (long long i = 0; i < note.count; ++i) {
            loop[index] += voice.Next();
            // A note longer than the loop simply goes round again and adds to itself. This test
            // catches only the exact end, so note.start must lie below total.
            if (++index == total) index = 0;
        }
    }
    const size_t delay = layout.echoDelay;
    if (delay > 0) {
        // The echo reads this copy; reading loop itself would echo samples that already carry an
        // echo.
        const std::vector<double> dry = loop;
        for (size_t i = 0; i < total; ++i) {
            // Adding total before subtracting keeps the unsigned index from going below zero. With
            // total 1000, delay 300 and i 100 the taps are 800 and 500.
            loop[i] += kEchoFirst * dry[(i + total - delay) % total] + kEchoSecond * dry[(i + 2 * (total - delay)) % total];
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
    // The ramp is 5 ms, 240 samples at 48000 Hz, counted back from the end, so the last sample is
    // multiplied by 0.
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

engine::Result<std::vector<float>> TrySynthesize(const std::string& synth, float lengthSeconds, int sampleRate) {
    // Written as a negation so that NaN is refused too.
    if (!(lengthSeconds > 0) || lengthSeconds > kMaxSynthSeconds)
        return engine::Error{"length must be more than 0 and at most 600 seconds"};
    if (sampleRate < 1000 || sampleRate > 192000) return engine::Error{"sample rate must be 1000..192000"};
    const engine::Result<SynthScore> parsed = SynthScoreParser::Parse(synth);
    if (!parsed) return parsed.Failure();
    const SynthScore& score = *parsed;
    const size_t total = std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(lengthSeconds) * sampleRate)));
    const std::vector<double> mix =
        score.IsMusic() ? RenderMusic(score, total, sampleRate) : RenderEffect(score, total, sampleRate);
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // A mix with no signal stays silent instead of being divided by nearly zero; a peak of 2 gives
    // a gain of 0.4.
    const double gain = peak > 1e-9 ? kPeakLevel / peak : 0;
    std::vector<float> samples(total);
    for (size_t i = 0; i < total; ++i) samples[i] = static_cast<float>(mix[i] * gain);
    return samples;
}

std::vector<float> Synthesize(const std::string& synth, float lengthSeconds, int sampleRate) {
    engine::Result<std::vector<float>> r = TrySynthesize(synth, lengthSeconds, sampleRate);
    if (r) return std::move(*r);
    // Tells the two kinds of failure apart: an unusable length or rate gives no samples, a bad
    // text falls through to silence.
    if (!(lengthSeconds > 0) || lengthSeconds > kMaxSynthSeconds || sampleRate < 1000 || sampleRate > 192000) return {};
    return std::vector<float>(static_cast<size_t>(std::llround(static_cast<double>(lengthSeconds) * sampleRate)), 0.0f);
}

}  // namespace art
