/*
 * Plays looping music on named channels, with fades and stops that advance only by the time handed
 * to syncTracks. A Track owns one source and keeps its own clock. Music holds each track made by
 * loadTrack in a list that syncTracks walks, and the current track of each channel in a slot as
 * well. When a channel changes its loop, the slot is freed at once while the list keeps the old
 * track alive until its fade-out has ended.
 */
#include "core/audio/music.hpp"

#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"

#include <cstddef>
#include <span>

namespace marbellow {

// The options are kept by reference and must outlive the track. The volume is set before play, so
// the first sound already has the right loudness.
Track::Track(std::string file, std::shared_ptr<platform::Source> source, double volume,
             const Options& options)
    : m_file(std::move(file)), m_source(std::move(source)), m_options(options), m_level(volume) {
    m_source->setLooping(true);
    setVolume();
    m_source->play();
}

void Track::setVolume() {
    if (m_source) {
        m_source->setVolume(static_cast<float>(m_level * m_options.mvolume));
    }
}

// Dropping the source is what marks the track as ended; later volume changes and releases then
// find no source and do nothing.
void Track::release() {
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
}

void Track::fade(double v, std::optional<double> d) {
    if (d && *d > 0) {
        // Start and end are times on the track's own clock, and the fade begins at the present
        // level, so replacing a running fade causes no jump.
        m_fade = Fade{m_level, v, m_elapsed, m_elapsed + *d};
        return;
    }
    m_fade.reset();
    m_level = v;
    setVolume();
}

void Track::stop(std::optional<double> d) {
    if (d && *d > 0) {
        m_stopIn = *d;
        return;
    }
    m_stopIn.reset();
    release();
}

bool Track::update(double dt) {
    if (ended()) {
        return false;
    }
    m_elapsed += dt;
    if (m_fade) {
        // A fade from 1 to 0 over 2 seconds that began at 5 has r = 0.25 at 5.5, giving level
        // 0.75. From r = 1 on, the target is taken exactly, however far dt overshot.
        double r = (m_elapsed - m_fade->start) / (m_fade->end - m_fade->start);
        if (r >= 1) {
            m_level = m_fade->to;
            m_fade.reset();
        } else {
            m_level = m_fade->from + r * (m_fade->to - m_fade->from);
        }
        setVolume();
    }
    // The stop is counted after the fade step, so a track whose fade and stop share a delay is
    // brought down before its source is released.
    if (m_stopIn) {
        *m_stopIn -= dt;
        if (*m_stopIn <= 0) {
            m_stopIn.reset();
            release();
            return false;
        }
    }
    return m_source->isPlaying();
}

Music::Music(App& app) : m_app(app) {}

std::string Music::loopFile(std::string_view name) const {
    std::string file = "loops/";
    file += name;
    file += '.';
    file += m_app.op.mext;
    return file;
}

TrackPtr Music::newTrack(const std::string& file, double volume) {
    auto bytes = m_app.read(file);
    std::shared_ptr<const platform::SoundData> data;
    if (bytes && m_app.mixer != nullptr) {
        data = m_app.mixer->newSoundData(std::as_bytes(std::span(*bytes)));
    }
    // An unreadable file, a missing mixer and failed decoding all end here as an empty pointer.
    if (!data) {
        return nullptr;
    }
    return std::make_shared<Track>(file, m_app.mixer->newSource(std::move(data)), volume, m_app.op);
}

TrackPtr Music::loadTrack(const std::string& file, double volume) {
    TrackPtr track = newTrack(file, volume);
    if (track) {
        m_tracks.push_back(track);
    }
    return track;
}

void Music::syncTracks(double dt) {
    // Walking backwards means that an erase shifts only tracks that were already updated, so none
    // is skipped.
    for (std::size_t i = m_tracks.size(); i-- > 0;) {
        if (!m_tracks[i]->update(dt)) {
            m_tracks.erase(m_tracks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

TrackPtr& Music::slot(std::string_view channel) {
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i] == channel) {
            return m_music[i];
        }
    }
    throw GameError("unknown music channel: " + std::string(channel));
}

const TrackPtr& Music::music(std::string_view channel) const {
    return const_cast<Music*>(this)->slot(channel);
}

void Music::playTrack(std::string_view channel, std::optional<std::string_view> name, double volume,
                      std::optional<double> delay) {
    std::optional<std::string> file;
    if (name) {
        file = loopFile(*name);
    }
    // This is a reference to the channel's slot: when stopTrack empties the slot, the test for an
    // empty track below sees it and loads the new loop.
    TrackPtr& track = slot(channel);
    if (track && (!file || track->file() != *file)) {
        stopTrack(channel, delay);
    }
    if (!file) {
        return;
    }
    if (!track) {
        // Loaded at level 0 so that the fade below raises it; without a delay that fade sets the
        // volume at once. If loading fails, the slot stays empty.
        track = loadTrack(*file, 0);
    }
    if (track) {
        track->fade(volume, delay);
    }
}

void Music::fadeTrack(std::string_view channel, double volume, std::optional<double> delay) {
    if (const TrackPtr& track = slot(channel)) {
        track->fade(volume, delay);
    }
}

void Music::stopTrack(std::string_view channel, std::optional<double> delay) {
    TrackPtr& track = slot(channel);
    if (!track) {
        return;
    }
    track->fade(0, delay);
    track->stop(delay);
    // Only the slot lets go here. The list still holds a track made by loadTrack, until syncTracks
    // finds it ended.
    track.reset();
}

void Music::stopTracks(std::optional<double> delay) {
    for (auto channel : channels) {
        stopTrack(channel, delay);
    }
}

} // namespace marbellow
