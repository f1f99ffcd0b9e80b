/*
 * Adapts a platform video to the clip interface that level modules use. Opening comes first and
 * may fail; after that the wrapper forwards calls to the one video it shares.
 */
#include "lvl/kit/platform_clip.hpp"

#include "platform/graphics/video.hpp"

namespace marbellow::kit {

namespace {

class PlatformClip final : public Video {
  public:
    explicit PlatformClip(std::shared_ptr<platform::Video> video) : m_video(std::move(video)) {}

    void play() override { m_video->play(); }
    void pause() override { m_video->pause(); }
    void advance(double seconds) override { m_video->advance(seconds); }
    void setVolume(double volume) override { m_video->setVolume(static_cast<float>(volume)); }
    // The video itself is the drawable, so whoever holds the picture also keeps the video alive
    // after the clip is gone.
    std::shared_ptr<const platform::Drawable> picture() const override { return m_video; }
    std::pair<int, int> size() const override { return {m_video->width(), m_video->height()}; }

  private:
    std::shared_ptr<platform::Video> m_video;
};

} // namespace

std::shared_ptr<Video> openPlatformClip(std::string bytes, platform::Mixer& mixer) {
    std::shared_ptr<platform::Video> video = platform::Video::open(std::move(bytes), mixer);
    // The wrapper's methods use the video without a check, so a failed open must end here.
    if (!video) {
        return nullptr;
    }
    return std::make_shared<PlatformClip>(std::move(video));
}

} // namespace marbellow::kit
