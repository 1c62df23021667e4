// Voices over OpenAL sources: one buffer for a short clip, a queue of short buffers for a stream.
#include "platform/shared/device/OpenAlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__)
#include <AL/alext.h>
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Plays clips as voices, each on its own OpenAL source, with the device opened either at once or
// on a background thread. Until a background open is taken over by FinishOpening, looping voices
// wait in a list and one-shots are dropped. Starting a voice looks its clip up in a cache of
// prepared sounds, which hold either a buffer that voices share or a way to make a fresh stream.
// Advance has to be called regularly: it tops up the streams' queues and retires voices whose
// source has stopped. Retired sources go to an idle list and are used again before new ones are
// made.
std::vector<std::int16_t> ToPcm(const float* samples, size_t count) {
    std::vector<std::int16_t> pcm(count);
    // Rounded half away from zero, without a library call per sample.
    for (size_t i = 0; i < count; ++i) {
        // Full scale is 32767 on both sides, so the half added for rounding cannot overflow: 1.0
        // becomes 32767.5 and is cut to 32767, and -1.0 becomes -32767. Without the clamp, a
        // louder sample would fall outside 16 bits.
        const float s = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<std::int16_t>(s + (s < 0 ? -0.5f : 0.5f));
    }
    return pcm;
}

}  // namespace

OpenAlMixer::OpenAlMixer(SampleSource source) : source_(std::move(source)) {}

OpenAlMixer::~OpenAlMixer() {
    closing_ = true;
    // The opener uses the device and clips_, so it must have ended before anything is torn down;
    // closing_ makes it skip the clips it has not prepared yet.
    if (opener_.joinable()) opener_.join();
    if (!context_) return;
    // Release moves every voice's source to idleSources_, so the next loop deletes them all.
    // Sources go before the clips' buffers because OpenAL refuses to delete a buffer still
    // attached to a source.
    for (Voice& v : voices_) Release(v);
    for (ALuint s : idleSources_) alDeleteSources(1, &s);
    for (auto& c : clips_)
        if (c.second.buffer) alDeleteBuffers(1, &c.second.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlMixer::OpenDevice(std::string* why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (why) *why = "no audio output device could be opened";
        return false;
    }
#if defined(__EMSCRIPTEN__)
    ALCcontext* context = alcCreateContext(device, nullptr);
#else
    // No auxiliary sends (the game has no reverb or other effect slots) and no HRTF (every voice
    // plays at the listener, unpanned, whatever the output): OpenAL Soft then keeps no per-voice
    // send state, and headphones never bring in a head-related filter set. An implementation that
    // refuses either gets its defaults.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) context = alcCreateContext(device, nullptr);
#endif
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (why) *why = "the audio device refused a context";
        return false;
    }
    // Set only once the context is current, so a non-null context_ means the open succeeded;
    // Close, FinishOpening and the destructor rely on that.
    device_ = device;
    context_ = context;
    // OpenAL Soft takes float samples as they are; without the extension they become 16-bit.
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) floatFormat_ = alGetEnumValue("AL_FORMAT_MONO_FLOAT32");
    return true;
}

bool OpenAlMixer::Open(std::string* why) {
    // Only a closed mixer is opened here. While an open is announced or running in the background
    // this returns false, and a failed open is not tried again; `why` is left untouched in these
    // cases.
    if (state_ != State::Closed) return state_ == State::Ready;
    const bool ok = OpenDevice(why);
    state_ = ok ? State::Ready : State::Failed;
    return ok;
}

void OpenAlMixer::OpenSoon() {
    // From here on Play keeps looping voices in waiting_ instead of refusing them, though no
    // thread runs yet.
    if (state_ == State::Closed) state_ = State::Coming;
}

void OpenAlMixer::OpenInBackground(std::vector<engine::AudioClip> preload, std::function<void(const std::string& why)> failed) {
    if (state_ != State::Closed && state_ != State::Coming) return;
    state_ = State::Opening;
    failed_ = std::move(failed);
    // Until openerDone_ says otherwise the opener alone touches the device, the context and the
    // prepared clips; the main thread only keeps the voices asked for meanwhile.
    opener_ = std::thread([this, preload = std::move(preload)] {
        if (OpenDevice(&openError_)) {
            for (const engine::AudioClip& clip : preload)
                if (!closing_) Prepare(clip);
        }
        // The release store pairs with the acquire load in FinishOpening, so the main thread sees
        // the context, the sample format, the clips and the error text complete.
        openerDone_.store(true, std::memory_order_release);
    });
}

void OpenAlMixer::Close() {
    if (state_ == State::Coming) {
        // Never opened (the loop ended before its first frame was shown): nothing to say.
        state_ = State::Failed;
        waiting_.clear();
        return;
    }
    if (state_ != State::Opening) return;
    // Cuts the preloading short, so the join waits for at most the device and the clip in hand.
    closing_ = true;
    opener_.join();
    state_ = context_ ? State::Ready : State::Failed;
    // Voices still waiting are dropped here, not started, even when the device did open.
    waiting_.clear();
    if (!context_ && failed_) failed_(openError_);
}

void OpenAlMixer::FinishOpening() {
    // Cheap to call every frame: it returns at once unless an opener has just finished, so the
    // join below hardly waits. The failure callback therefore runs on the calling thread, not on
    // the opener's.
    if (state_ != State::Opening || !openerDone_.load(std::memory_order_acquire)) return;
    opener_.join();
    if (!context_) {
        state_ = State::Failed;
        waiting_.clear();
        if (failed_) failed_(openError_);
        return;
    }
    // State and list are settled before any voice starts, because Start calls Advance, which calls
    // back into this method; the nested call then returns at once and cannot touch the list being
    // walked.
    state_ = State::Ready;
    std::vector<Waiting> waiting;
    waiting.swap(waiting_);
    for (const Waiting& w : waiting) Start(w.id, w.clip, w.volume, w.pitch, w.loop);
}

unsigned OpenAlMixer::MakeBuffer(const float* samples, size_t count, int rate) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (floatFormat_ != 0) {
        alBufferData(buffer, floatFormat_, samples, static_cast<ALsizei>(count * sizeof(float)), rate);
    } else {
        const std::vector<std::int16_t> pcm = ToPcm(samples, count);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate);
    }
    // A refused buffer is deleted and reported as 0, which Start treats as nothing to play.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

const OpenAlMixer::Prepared& OpenAlMixer::Prepare(const engine::AudioClip& clip) {
    // Clips with the same name and length share one entry; a length of 0.5 gives a key ending in
    // "#0.500000". A clip that yields no sound is cached too, so it is not asked for again.
    const std::string key = clip.name + "#" + std::to_string(clip.lengthSeconds);
    auto found = clips_.find(key);
    if (found != clips_.end()) return found->second;
    Prepared prepared;
    if (clip.samples && !clip.samples->empty()) {
        const int rate = clip.sampleRate > 0 ? clip.sampleRate : kSampleRate;
        prepared.buffer = MakeBuffer(clip.samples->data(), clip.samples->size(), rate);
        prepared.length = static_cast<long long>(clip.samples->size());
    } else if (source_) {
        ClipSound sound = source_(clip, kSampleRate);
        if (sound.stream) {
            prepared.stream = std::move(sound.stream);
            // Lengths count samples, not seconds: a stream of 2.5 seconds gets 2.5 times
            // kSampleRate.
            prepared.length = std::llround(static_cast<double>(clip.lengthSeconds) * kSampleRate);
        } else if (!sound.samples.empty()) {
            prepared.buffer = MakeBuffer(sound.samples.data(), sound.samples.size(), kSampleRate);
            prepared.length = static_cast<long long>(sound.samples.size());
        }
    }
    return clips_.emplace(key, std::move(prepared)).first->second;
}

const OpenAlMixer::Voice* OpenAlMixer::Find(engine::VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

engine::VoiceId OpenAlMixer::Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) {
    FinishOpening();
    if (state_ == State::Coming || state_ == State::Opening) {
        // A one-shot would sound too late once the device is ready, so it is refused. A loop gets
        // its id now and is started under that same id later, so the caller can already stop it or
        // set its volume.
        if (!loop) return 0;
        const engine::VoiceId id = nextVoice_++;
        waiting_.push_back({id, clip, volume, pitch, loop});
        return id;
    }
    if (state_ != State::Ready) return 0;
    const engine::VoiceId id = nextVoice_++;
    return Start(id, clip, volume, pitch, loop) ? id : 0;
}

bool OpenAlMixer::Fill(Voice& voice, unsigned buffer) {
    // A loop always takes a full chunk and ignores `left`. A one-shot with two and a half chunks
    // left gets a full, a full and a half chunk, and then false.
    const size_t count = voice.loop ? kStreamChunk : static_cast<size_t>(std::min<long long>(voice.left, kStreamChunk));
    if (count == 0) return false;
    chunk_.resize(count);
    voice.stream->Read(chunk_.data(), count);
    voice.left -= static_cast<long long>(count);
    if (floatFormat_ != 0) {
        alBufferData(buffer, floatFormat_, chunk_.data(), static_cast<ALsizei>(count * sizeof(float)), kSampleRate);
    } else {
        const std::vector<std::int16_t> pcm = ToPcm(chunk_.data(), count);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(count * sizeof(std::int16_t)), kSampleRate);
    }
    return alGetError() == AL_NO_ERROR;
}

bool OpenAlMixer::Start(engine::VoiceId id, const engine::AudioClip& clip, float volume, float pitch, bool loop) {
    const Prepared& prepared = Prepare(clip);
    if (!prepared.buffer && !prepared.stream) return false;
    // Retires finished voices first, so they neither count against the limit nor cost a playing
    // one its place.
    Advance(0);
    if (voices_.size() >= kMaxVoices) {
        // Out of voices: the oldest one-shot gives way; music (looping) is never cut for an effect.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) return false;
        Release(*oldest);
        voices_.erase(oldest);
    }
    Voice voice;
    voice.id = id;
    voice.loop = loop;
    if (!idleSources_.empty()) {
        voice.source = idleSources_.back();
        idleSources_.pop_back();
    } else {
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) return false;
    }
    // A reused source keeps its former settings, so gain, pitch, buffer and looping are all set
    // anew here.
    alSourcef(voice.source, AL_GAIN, std::max(0.0f, volume));
    alSourcef(voice.source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (prepared.buffer) {
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(prepared.buffer));
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    } else {
        // The stream loops by running on; the source only ever plays what is queued.
        alSourcei(voice.source, AL_BUFFER, 0);
        // A looping source would not report its queued buffers as processed, and Refill would have
        // none to fill again.
        alSourcei(voice.source, AL_LOOPING, AL_FALSE);
        voice.stream = prepared.stream();
        voice.left = prepared.length;
        voice.buffers.resize(kStreamBuffers);
        alGenBuffers(static_cast<ALsizei>(kStreamBuffers), voice.buffers.data());
        bool filled = voice.stream && alGetError() == AL_NO_ERROR;
        // A short sound may run out before all buffers are used; the spare ones stay in
        // voice.buffers and are deleted with the voice.
        for (size_t i = 0; filled && i < kStreamBuffers; ++i) {
            if (!Fill(voice, voice.buffers[i])) break;
            alSourceQueueBuffers(voice.source, 1, &voice.buffers[i]);
        }
        ALint queued = 0;
        if (filled) alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0) {
            Release(voice);
            return false;
        }
    }
    alSourcePlay(voice.source);
    voices_.push_back(std::move(voice));
    return true;
}

void OpenAlMixer::Release(Voice& voice) {
    // The source has to be stopped and its buffers detached before they can be deleted. Only a
    // stream's own buffers go; a clip's shared buffer stays in the cache. The caller must then
    // erase the voice, which no longer has a source.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);  // also empties a stream's queue
    if (!voice.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(voice.buffers.size()), voice.buffers.data());
    voice.buffers.clear();
    voice.stream.reset();
    idleSources_.push_back(voice.source);
    voice.source = 0;
}

void OpenAlMixer::Stop(engine::VoiceId voice) {
    // A voice still waiting for the device is forgotten, so it does not start after all.
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.id == voice; }),
                   waiting_.end());
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != voice) continue;
        Release(*it);
        voices_.erase(it);
        return;
    }
}

bool OpenAlMixer::IsPlaying(engine::VoiceId voice) const {
    for (const Waiting& w : waiting_)
        if (w.id == voice) return true;
    const Voice* v = Find(voice);
    if (!v) return false;
    // A stream plays until Advance finds it has run out (or stops it).
    if (v->stream) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
}

void OpenAlMixer::SetVolume(engine::VoiceId voice, float volume) {
    // Kept for Start, which applies it, with negative values raised to zero, when the device is
    // ready.
    for (Waiting& w : waiting_)
        if (w.id == voice) w.volume = volume;
    if (const Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
}

void OpenAlMixer::Refill(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        // Once a one-shot's samples are used up, Fill returns false and the buffer stays off the
        // queue. The queue drains, the source stops with nothing queued, and Advance retires the
        // voice.
        if (Fill(voice, buffer)) alSourceQueueBuffers(voice.source, 1, &buffer);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    // Run dry (the frames came too far apart): carry on, after a gap, rather than fall silent.
    if (state == AL_STOPPED && queued > 0) alSourcePlay(voice.source);
}

void OpenAlMixer::Advance(double) {
    // Lets waiting voices start, or the failure be reported, even when nothing new is played.
    FinishOpening();
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Refill comes before the state is read, so a stream that ran dry but has more to play is
        // restarted and not taken for finished.
        if (it->stream) Refill(*it);
        ALint state = AL_STOPPED;
        alGetSourcei(it->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Release(*it);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
