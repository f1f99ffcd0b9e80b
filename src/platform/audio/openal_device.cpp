/*
 * Opens the default OpenAL device, lends out source names and ticks the voices that play. Names go
 * round through m_freeSources, and a new one is generated only when that list is empty. enlist
 * stores a shared reference in m_voices, which keeps a voice alive until update sees its tick
 * return false or close drops it.
 */
#include "platform/audio/openal_device.hpp"

#include "utils/pure/log.hpp"

#include <utility>

namespace platform {

namespace {
// Only a reservation; both vectors can grow past it.
constexpr std::size_t expectedVoices = 256;
}

std::shared_ptr<AlDevice> AlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        marbellow::log("sound device unavailable:", "no device opens");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        marbellow::log("sound device unavailable:", "no context");
        return nullptr;
    }
    return std::shared_ptr<AlDevice>(new AlDevice(device, context));
}

AlDevice::AlDevice(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
    m_freeSources.reserve(expectedVoices);
    m_voices.reserve(expectedVoices);
}

AlDevice::~AlDevice() {
    close();
    if (!m_freeSources.empty()) {
        alDeleteSources(static_cast<ALsizei>(m_freeSources.size()), m_freeSources.data());
    }
    if (alcGetCurrentContext() == m_context) {
        // OpenAL does not destroy a current context, so it is unset first, and the device is
        // closed only after its context is gone.
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

ALuint AlDevice::acquireSource() {
    ALuint source = 0;
    if (!m_freeSources.empty()) {
        source = m_freeSources.back();
        m_freeSources.pop_back();
    } else {
        alClearError();
        alGenSources(1, &source);
        if (!alSucceeded()) {
            return 0;
        }
    }
    // A recycled name still carries the settings of its last user.
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

void AlDevice::releaseSource(ALuint source) {
    if (source == 0) {
        return;
    }
    // The buffer can be detached only once the source has stopped.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    m_freeSources.push_back(source);
}

void AlDevice::enlist(AlVoice& voice) {
    // The flag keeps a voice from being listed, and so ticked, twice.
    if (!m_open || voice.m_enlisted) {
        return;
    }
    voice.m_enlisted = true;
    m_voices.push_back(voice.shared_from_this());
}

void AlDevice::update() {
    std::size_t i = 0;
    while (i < m_voices.size()) {
        AlVoice& voice = *m_voices[i];
        if (voice.tick(m_voices[i].use_count() > 1)) {
            ++i;
            continue;
        }
        voice.m_enlisted = false;
        // Unlink before the last reference goes: the voice's destructor gives back its name.
        std::shared_ptr<AlVoice> ended = std::move(m_voices[i]);
        // The last voice fills the gap and i stays put, so the moved voice is still ticked in this
        // pass: when A of A, B, C ends, C is ticked next, then B.
        m_voices[i] = std::move(m_voices.back());
        m_voices.pop_back();
    }
}

// A listed voice holds the device through its source name while the device holds the voice;
// emptying the list breaks that cycle.
void AlDevice::close() {
    m_open = false;
    // Voices nobody else holds end here; their destructors give their names back to this device.
    std::vector<std::shared_ptr<AlVoice>> voices = std::move(m_voices);
    m_voices.clear();
    for (auto& voice : voices) {
        voice->m_enlisted = false;
    }
}

} // namespace platform
