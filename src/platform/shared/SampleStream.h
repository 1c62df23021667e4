// What the mixer plays a clip from: a short clip's samples whole, or a long one's made as it plays.
//
// The front end's sound bank makes these from the sound list; the mixer (OpenAlMixer) asks once
// per clip and keeps the answer for the run. A stream belongs to the voice that plays it, on the
// thread that steps the mixer.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SampleStream {
public:
    virtual ~SampleStream() = default;
    // The next `count` samples (mono, -1..1). A looping clip's stream runs on past its end into
    // its start again, for ever.
    virtual void Read(float* out, size_t count) = 0;
};

struct ClipSound {
    std::vector<float> samples;  // a short clip, whole; empty for a streamed one
    // A long clip: each call gives a fresh stream from the clip's first sample. Empty when whole.
    std::function<std::unique_ptr<SampleStream>()> stream;
};

}  // namespace platform
