#pragma once

#include "core/level/ports.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Source;
}

namespace marbellow {

struct App;
struct Options;

// One looping music file with a volume level (0 to 1), a linear fade and an optional delayed stop.
// Time is whatever `update` is given (seconds): nothing moves between updates. The source's volume
// is level × option `mvolume`, read at each fade step or immediate fade.
class Track {
  public:
    // Starts the source looping at `volume`.
    Track(std::string file, std::shared_ptr<platform::Source> source, double volume,
          const Options& options);

    const std::string& file() const { return m_file; }
    double level() const { return m_level; }
    bool ended() const { return m_source == nullptr; }
    // None once the track has ended.
    const std::shared_ptr<platform::Source>& source() const { return m_source; }

    // d > 0: a linear fade from the present level to v over d seconds of updates, replacing a
    // running one. Otherwise the level becomes v at once and any fade is cancelled.
    void fade(double v, std::optional<double> d = {});
    // d > 0: the track stops after d more seconds of updates. Otherwise it stops now.
    void stop(std::optional<double> d = {});
    // Advances by dt seconds; false once the track has ended, else whether it still plays.
    bool update(double dt);

  private:
    struct Fade {
        double from, to, start, end;
    };
    void setVolume();
    void release();

    std::string m_file;
    std::shared_ptr<platform::Source> m_source;
    const Options& m_options;
    double m_elapsed = 0;
    double m_level;
    std::optional<Fade> m_fade;
    std::optional<double> m_stopIn;
};

using TrackPtr = std::shared_ptr<Track>;

// The music of the run, owned by `game`, outliving levels: the live tracks and the four channels
// "solo", "drums", "nature" and "ambience". A channel's loop name `n` plays the file
// "loops/" + n + "." + option `mext`, decoded whole through `app.mixer`. A missing or undecodable
// file is skipped without a message: its channel stays silent and the others play on.
//
// Only `syncTracks` advances fades and delayed stops; the caller passes level time (the
// `soundtrack` routine) or frame time (credits, statistics) and nothing while a menu is shown.
class Music final : public MusicTracks {
  public:
    static constexpr std::array<std::string_view, 4> channels{"solo", "drums", "nature",
                                                              "ambience"};

    explicit Music(App& app);

    // A track of the file at `volume`, playing at once; not in `tracks`. None when the file is
    // missing or cannot be decoded.
    TrackPtr newTrack(const std::string& file, double volume);
    // `newTrack`, appended to `tracks` when it was made.
    TrackPtr loadTrack(const std::string& file, double volume);
    // Updates the live tracks, last to first, and drops those that have ended.
    void syncTracks(double dt) override;

    // The channel plays the named loop at `volume`, fading over `delay`: the same loop goes on and
    // only fades; another loop fades out and stops over the delay while the new one rises from 0.
    // No name, or a loop that cannot be loaded, empties the channel the same way. GameError for
    // an unknown channel.
    void playTrack(std::string_view channel, std::optional<std::string_view> name, double volume,
                   std::optional<double> delay = {}) override;
    void fadeTrack(std::string_view channel, double volume,
                   std::optional<double> delay = {}) override;
    // Fades the channel's track to 0 over the delay, stops it after it, and empties the channel.
    void stopTrack(std::string_view channel, std::optional<double> delay = {});
    void stopTracks(std::optional<double> delay = {});

    // The file a loop name plays.
    std::string loopFile(std::string_view name) const;
    // The channel's track, or none.
    const TrackPtr& music(std::string_view channel) const;
    const std::vector<TrackPtr>& tracks() const { return m_tracks; }

  private:
    TrackPtr& slot(std::string_view channel);

    App& m_app;
    std::vector<TrackPtr> m_tracks;
    std::array<TrackPtr, 4> m_music;
};

} // namespace marbellow
