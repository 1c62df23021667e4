// The music loop rendered a block at a time: the notes sounding now, and the echo from a short
// history of the dry mix.
#include "art/MusicStream.h"

#include <algorithm>
#include <cmath>

#include "art/Synthesize.h"

namespace art {

namespace {

// Renders a music loop endlessly in blocks, without holding the whole loop in memory. Make checks
// the input and builds the stream; the constructor lays out the notes and renders ahead until the
// echo history is full. From then on Read calls RenderMix, which calls RenderDry for the notes and
// adds the echo. Position, sounding voices and history carry over between calls, so successive
// reads join without a gap.
constexpr size_t kBlock = 1024;

// Rounds towards minus infinity for a positive b, where plain division rounds towards zero: -1
// over 1000 gives -1, not 0. Times before the loop's start need this.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

long long Modulo(long long a, long long b) { return (a % b + b) % b; }

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Make(const std::string& synth, float lengthSeconds, int sampleRate, double gain,
                                               std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<MusicStream>();
    };
    // Written as a negated comparison so that NaN is refused as well.
    if (!(lengthSeconds > 0) || lengthSeconds > kMaxSynthSeconds) return fail("length must be more than 0 and at most 600 seconds");
    if (sampleRate < 1000 || sampleRate > 192000) return fail("sample rate must be 1000..192000");
    engine::Result<SynthScore> parsed = SynthScoreParser::Parse(synth);
    if (!parsed) return fail(parsed.error());
    // LayOutMusic uses the first phrase with a tempo without checking that there is one, so other
    // scores must stop here.
    if (!parsed->IsMusic()) return fail("not music: a music description has melody or bass phrases");
    // At least one sample, because the length is used as a divisor. The product is taken in
    // double, since a float cannot hold every count up to 600 seconds at 192000.
    const size_t total = std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(lengthSeconds) * sampleRate)));
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(*parsed), total, sampleRate, gain));
}

// Renders one full pass and returns the gain that brings its peak to kPeakLevel. One pass is
// enough because the stream starts with its tails and echoes already in place. A silent loop gives
// 0.
std::optional<double> MusicStream::LoopGain(const std::string& synth, float lengthSeconds, int sampleRate, std::string* error) {
    const std::unique_ptr<MusicStream> stream = Make(synth, lengthSeconds, sampleRate, 1, error);
    if (!stream) return std::nullopt;
    double peak = 0;
    std::vector<double> block(kBlock);
    for (size_t done = 0; done < stream->LoopLength();) {
        const size_t n = std::min(kBlock, stream->LoopLength() - done);
        stream->RenderMix(block.data(), n);
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(block[i]));
        done += n;
    }
    return peak > 1e-9 ? kPeakLevel / peak : 0;
}

std::unique_ptr<MusicStream> MusicStream::Open(const std::string& synth, float lengthSeconds, int sampleRate, double gain,
                                               std::string* error) {
    return Make(synth, lengthSeconds, sampleRate, gain, error);
}

// The layout is built from the member score_, not the moved-from parameter, because its notes
// point at the phrases inside score_.
MusicStream::MusicStream(SynthScore score, size_t total, int rate, double gain)
    : score_(std::move(score)), layout_(LayOutMusic(score_, total, rate)), rate_(rate), gain_(gain) {
    const auto n = static_cast<long long>(total);
    order_.resize(layout_.notes.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sorted by start so RenderDry can stop at the first note beyond its block.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return layout_.notes[a].start < layout_.notes[b].start; });
    // The stream starts two echo delays before the loop's first sample, so that the echo heard at
    // the start is that of the loop's end, as in the loop rendered whole.
    const auto primed = static_cast<long long>(2 * layout_.echoDelay);
    const long long begin = -primed;
    long long longest = 0;
    for (const MusicNote& note : layout_.notes) longest = std::max(longest, note.count);
    // The notes already sounding there: the tails of passes that began before it.
    for (long long pass = FloorDiv(begin - longest, n); pass * n <= begin; ++pass) {
        for (size_t index : order_) {
            const MusicNote& note = layout_.notes[index];
            const long long at = pass * n + note.start;
            // Skips notes that start at or after the beginning, which RenderDry will start itself,
            // and those already over.
            if (at >= begin || at + note.count <= begin) continue;
            Sounding s{NoteVoice(note, rate_), at};
            // A voice cannot jump ahead, so its earlier samples are computed and dropped.
            for (long long skip = begin - at; skip > 0; --skip) s.voice.Next();
            sounding_.push_back(s);
        }
    }
    cycleStart_ = FloorDiv(begin, n) * n;
    nextNote_ = 0;
    while (nextNote_ < order_.size() && cycleStart_ + layout_.notes[order_[nextNote_]].start < begin) ++nextNote_;
    // All notes of this pass began earlier, so the next to start is the first of the following
    // pass.
    if (nextNote_ == order_.size()) {
        nextNote_ = 0;
        cycleStart_ += n;
    }
    next_ = begin;
    history_.assign(static_cast<size_t>(primed), 0.0);
    std::vector<double> dry(kBlock);
    while (next_ < 0) {
        const long long at = next_;
        const auto count = static_cast<size_t>(std::min<long long>(static_cast<long long>(kBlock), -next_));
        RenderDry(dry.data(), count);
        // Samples are filed by time modulo the history's length, the same rule RenderMix reads by.
        for (size_t k = 0; k < count; ++k) history_[static_cast<size_t>(Modulo(at + static_cast<long long>(k), primed))] = dry[k];
    }
}

void MusicStream::RenderDry(double* out, size_t count) {
    std::fill(out, out + count, 0.0);
    const long long end = next_ + static_cast<long long>(count);
    while (!order_.empty()) {
        const MusicNote& note = layout_.notes[order_[nextNote_]];
        const long long at = cycleStart_ + note.start;
        if (at >= end) break;
        sounding_.push_back({NoteVoice(note, rate_), at});
        if (++nextNote_ == order_.size()) {
            nextNote_ = 0;
            cycleStart_ += static_cast<long long>(layout_.total);
        }
    }
    for (Sounding& s : sounding_) {
        // A voice's next sample falls at its start plus the samples it has given, so new and
        // continuing notes share this loop.
        for (long long at = s.start + s.voice.Done(); at < end && s.voice.Done() < s.voice.Count(); ++at)
            out[at - next_] += s.voice.Next();
    }
    sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                   [](const Sounding& s) { return s.voice.Done() >= s.voice.Count(); }),
                    sounding_.end());
    // Moved only now, because the loop above indexes the output relative to the old position.
    next_ = end;
}

void MusicStream::RenderMix(double* out, size_t count) {
    const long long first = next_;
    dry_.resize(count);
    RenderDry(dry_.data(), count);
    const auto span = static_cast<long long>(history_.size());
    const auto delay = static_cast<long long>(layout_.echoDelay);
    for (size_t k = 0; k < count; ++k) {
        if (span == 0) {
            out[k] = dry_[k];
            continue;
        }
        const long long at = first + static_cast<long long>(k);
        // With a delay of 3 the history holds 6 samples: at time 7, slot 1 still holds time 1 and
        // slot 4 holds time 4.
        double& oldest = history_[static_cast<size_t>(Modulo(at, span))];  // the dry mix two delays back
        const double once = history_[static_cast<size_t>(Modulo(at - delay, span))];
        out[k] = dry_[k] + (kEchoFirst * once + kEchoSecond * oldest);
        // Overwritten only after both echoes are read. The dry sample is stored, not the mix, so
        // the echo does not feed back.
        oldest = dry_[k];
    }
}

void MusicStream::Read(float* out, size_t count) {
    block_.resize(kBlock);
    while (count > 0) {
        const size_t n = std::min(kBlock, count);
        RenderMix(block_.data(), n);
        for (size_t k = 0; k < n; ++k) out[k] = static_cast<float>(block_[k] * gain_);
        out += n;
        count -= n;
    }
}

}  // namespace art
