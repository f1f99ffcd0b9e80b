#pragma once

// Sound helpers of the level objects: one-shot sound groups, placed or not, and the looping
// sounds that objects keep from creation to destruction.

#include "core/level/ports.hpp"
#include "utils/pure/value.hpp"

#include <string_view>

namespace marbellow {
class Level;
}

namespace marbellow::obj {

class Base;

// The sound volume option; 1 when the game has none wired.
double soundVolume(const Level& lvl);
// Plays the group at `svolume` × factor; null when the game plays no sounds.
SourcePtr playSound(Level& lvl, std::string_view group, double factor = 1);
// Plays the group and places it at the object's body.
void playSoundAt(Base& object, std::string_view group, double factor = 1);

// A looping sound group started silent. The value form is made once, so placing the loop every
// step allocates nothing.
class SoundLoop {
  public:
    void start(Level& lvl, std::string_view group);
    void stop();
    bool playing() const { return m_source != nullptr; }
    // The level before the sound volume option: the source gets level × `svolume`.
    void setLevel(const Level& lvl, double level);
    void setPitch(double pitch);
    void setPosition(double x, double y, double z);
    void pause();
    void play();
    // Fires the level's "sound" event for the loop at the object's body.
    void place(Base& object);
    const SourcePtr& source() const { return m_source; }

  private:
    SourcePtr m_source;
    Value m_value;
};

} // namespace marbellow::obj
