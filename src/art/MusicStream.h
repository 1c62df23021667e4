// A music description played as it is made: the same loop Synthesize renders whole, produced a
// block at a time for as long as it plays, so a 24-second loop never sits in memory as samples.
//
// Who calls it: the front ends' sound bank, for every looping entry of the sound list; the mixer
// reads it into short queued buffers. The loop is levelled like Synthesize's (its peak at
// kPeakLevel), which needs the loop's peak before the first sample: LoopGain finds it in one pass
// that keeps nothing (as long as rendering the loop once), and the bank keeps it per sound. Pure
// and deterministic; one stream belongs to one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/MusicNotes.h"
#include "art/SynthScoreParser.h"

namespace art {

class MusicStream {
public:
    // The factor that levels this music's loop to kPeakLevel; nothing for a description that is
    // not music or does not parse, or an unusable length or rate (`error` says which).
    static std::optional<double> LoopGain(const std::string& synth, float lengthSeconds, int sampleRate, std::string* error = nullptr);

    // A stream from the loop's first sample, levelled by `gain`; null as LoopGain.
    static std::unique_ptr<MusicStream> Open(const std::string& synth, float lengthSeconds, int sampleRate, double gain,
                                             std::string* error = nullptr);

    // The next `count` samples, -1..1; after the loop's last sample comes its first again.
    void Read(float* out, size_t count);
    size_t LoopLength() const { return layout_.total; }

private:
    MusicStream(SynthScore score, size_t total, int rate, double gain);
    static std::unique_ptr<MusicStream> Make(const std::string& synth, float lengthSeconds, int sampleRate, double gain,
                                             std::string* error);
    // The dry mix (notes only, before the echo) at the positions [next_, next_ + count).
    void RenderDry(double* out, size_t count);
    // The echoed mix of the next `count` positions, unlevelled.
    void RenderMix(double* out, size_t count);

    struct Sounding {
        NoteVoice voice;
        long long start;  // where the note's first sample falls, in stream positions
    };

    SynthScore score_;  // the layout's notes point into its phrases
    MusicLayout layout_;
    int rate_;
    double gain_;
    std::vector<size_t> order_;   // the notes by start
    size_t nextNote_ = 0;         // the next note of order_ to begin
    long long cycleStart_ = 0;    // the stream position of the loop pass nextNote_ belongs to
    long long next_ = 0;          // the next stream position to render (negative while priming)
    std::vector<Sounding> sounding_;
    std::vector<double> history_;  // the dry mix of the last 2 × echo delay positions, by position
    std::vector<double> block_, dry_;
};

}  // namespace art
