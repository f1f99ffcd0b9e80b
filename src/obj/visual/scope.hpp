#pragma once

// An oscilloscope screen: streams a music file block by block into a queueable source and draws
// the samples just heard into a 320 by 320 canvas with a fading phosphor, a frame and a status
// panel. Only the samples a picture can still need are kept, in a ring.

#include "obj/visual/sprite.hpp"
#include "platform/audio/decoder.hpp"
#include "platform/audio/source.hpp"
#include "platform/graphics/canvas.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marbellow::obj {

class Scope : public Sprite {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    void sync(double dt) override;
    // The pause menu: pauses a playing stream, and its `unpause` resumes only what it paused.
    void pause() override;
    void unpause() override;

    const std::string& getMode() const { return mode; }
    void setMode(std::string_view next) { mode.assign(next); }
    double getFrequency() const { return frequency; }
    void setFrequency(double hz) { frequency = hz; }
    // Stops the current stream; opens the file when given (no stream when it cannot be decoded).
    void setFile(std::optional<std::string> path);
    // Streams the file and gives true when it can be decoded; otherwise the current stream goes
    // on and it gives false.
    bool streamFile(const std::string& path);
    void pauseStream();
    void play();
    void setStatus(std::string_view text, double seconds = 5);
    bool isPlaying() const;

    static constexpr int side = 320;
    // Emblem mesh of the status panel.
    static constexpr const char* emblem = "/obj/scope.ser";

    std::string mode = "xy";
    double frequency = 60;
    double turn = 0;
    std::string fn;
    double duration = 0;
    int rate = 0, depth = 0, channels = 0;
    bool paused = false;
    std::shared_ptr<platform::QueueSource> source;
    std::int64_t size = 0, offset = 0, sample = 0;
    double seconds = 0;
    std::optional<std::string> status;
    double delay = 0, elapsed = 0;

  private:
    void stopStream();
    float left(std::int64_t i) const { return m_left[static_cast<std::size_t>(i % m_ring)]; }
    float right(std::int64_t i) const { return m_right[static_cast<std::size_t>(i % m_ring)]; }
    void drawTrace(platform::Renderer& renderer);
    void drawStatus(platform::Renderer& renderer);

    std::unique_ptr<platform::Decoder> m_decoder;
    std::vector<float> m_left, m_right;
    std::int64_t m_ring = 1;
    std::vector<platform::Vec2> m_points;
    std::shared_ptr<platform::Canvas> m_canvas;
    bool m_menuPaused = false;
    std::optional<double> m_w, m_h;
};

} // namespace marbellow::obj
