// Voices over OpenAL sources.
#include "platform/shared/device/OpenAlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    // Rounded half away from zero, without a library call per sample: a music loop is a million.
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<std::int16_t>(s + (s < 0 ? -0.5f : 0.5f));
    }
    return pcm;
}

}  // namespace

OpenAlMixer::OpenAlMixer(SampleSource samples) : samples_(std::move(samples)) {}

OpenAlMixer::~OpenAlMixer() {
    if (!context_) return;
    for (const Voice& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (ALuint s : idleSources_) alDeleteSources(1, &s);
    for (auto& b : buffers_) alDeleteBuffers(1, &b.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlMixer::Open(std::string* why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (why) *why = "no audio output device could be opened";
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (why) *why = "the audio device refused a context";
        return false;
    }
    device_ = device;
    context_ = context;
    // OpenAL Soft takes float samples as they are; without the extension they become 16-bit.
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) floatFormat_ = alGetEnumValue("AL_FORMAT_MONO_FLOAT32");
    return true;
}

unsigned OpenAlMixer::BufferFor(const engine::AudioClip& clip) {
    const std::string key = clip.name + "#" + std::to_string(clip.lengthSeconds);
    auto found = buffers_.find(key);
    if (found != buffers_.end()) return found->second;
    std::vector<float> samples;
    int rate = clip.sampleRate > 0 ? clip.sampleRate : kSampleRate;
    if (clip.samples && !clip.samples->empty()) samples = *clip.samples;
    else if (samples_) {
        rate = kSampleRate;
        samples = samples_(clip, rate);
    }
    ALuint buffer = 0;
    if (samples.empty()) {
        buffers_.emplace(key, 0u);
        return 0;
    }
    alGenBuffers(1, &buffer);
    if (floatFormat_ != 0) {
        alBufferData(buffer, floatFormat_, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)), rate);
    } else {
        const std::vector<std::int16_t> pcm = ToPcm(samples);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    buffers_.emplace(key, buffer);
    return buffer;
}

const OpenAlMixer::Voice* OpenAlMixer::Find(engine::VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

engine::VoiceId OpenAlMixer::Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) {
    if (!context_) return 0;
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    Advance(0);
    if (voices_.size() >= kMaxVoices) {
        // Out of voices: the oldest one-shot gives way; music (looping) is never cut for an effect.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) {
            ALint looping = AL_FALSE;
            alGetSourcei(v.source, AL_LOOPING, &looping);
            return looping == AL_FALSE;
        });
        if (oldest == voices_.end()) return 0;
        alSourceStop(oldest->source);
        alSourcei(oldest->source, AL_BUFFER, 0);
        idleSources_.push_back(oldest->source);
        voices_.erase(oldest);
    }
    ALuint source = 0;
    if (!idleSources_.empty()) {
        source = idleSources_.back();
        idleSources_.pop_back();
    } else {
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(0.0f, volume));
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(source);
    const engine::VoiceId id = nextVoice_++;
    voices_.push_back({id, source});
    return id;
}

void OpenAlMixer::Stop(engine::VoiceId voice) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != voice) continue;
        alSourceStop(it->source);
        alSourcei(it->source, AL_BUFFER, 0);
        idleSources_.push_back(it->source);
        voices_.erase(it);
        return;
    }
}

bool OpenAlMixer::IsPlaying(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
}

void OpenAlMixer::SetVolume(engine::VoiceId voice, float volume) {
    if (const Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
}

void OpenAlMixer::Advance(double) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alSourcei(it->source, AL_BUFFER, 0);
            idleSources_.push_back(it->source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
