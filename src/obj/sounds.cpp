/*
 * Starts sound groups through the game's optional sound player and controls the looping ones. A
 * game without a player is tolerated: playSound() then returns null, and the SoundLoop methods
 * test their source before using it. A loop starts at factor 0 and stays silent until setLevel()
 * gives it a volume.
 */
#include "obj/sounds.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "defs/options.hpp"
#include "obj/base.hpp"
#include "platform/audio/source.hpp"

namespace marbellow::obj {

double soundVolume(const Level& lvl) {
    const Options* options = lvl.game().services.media.options;
    return options ? options->svolume : 1.0;
}

SourcePtr playSound(Level& lvl, std::string_view group, double factor) {
    const auto& play = lvl.game().services.playSound;
    return play ? play(group, factor) : nullptr;
}

void playSoundAt(Base& object, std::string_view group, double factor) {
    if (SourcePtr source = playSound(*object.lvl, group, factor)) {
        object.moveSound(soundValue(std::move(source)));
    }
}

void SoundLoop::start(Level& lvl, std::string_view group) {
    m_source = playSound(lvl, group, 0);
    if (m_source) {
        m_source->setLooping(true);
        m_value = soundValue(m_source);
    }
}

// May be called twice or before start(). Dropping both the source and its value form makes
// playing() false, and later calls do nothing until the next start().
void SoundLoop::stop() {
    if (m_source) {
        m_source->stop();
    }
    m_source.reset();
    m_value = Value();
}

void SoundLoop::setLevel(const Level& lvl, double level) {
    if (m_source) {
        // A level of 0.5 with the option at 0.8 gives the source 0.4.
        m_source->setVolume(static_cast<float>(level * soundVolume(lvl)));
    }
}

void SoundLoop::setPitch(double pitch) {
    if (m_source) {
        m_source->setPitch(static_cast<float>(pitch));
    }
}

void SoundLoop::setPosition(double x, double y, double z) {
    if (m_source) {
        m_source->setPosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
}

void SoundLoop::pause() {
    if (m_source) {
        m_source->pause();
    }
}

void SoundLoop::play() {
    if (m_source) {
        m_source->play();
    }
}

void SoundLoop::place(Base& object) {
    if (m_source) {
        object.moveSound(m_value);
    }
}

} // namespace marbellow::obj
