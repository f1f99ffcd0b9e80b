/*
 * Plays an Ogg clip from memory: the whole file goes into one Ogg sync state at opening, and pages
 * are pulled from it on demand and routed to a Theora or a Vorbis stream. Opening feeds the bytes,
 * reads the headers, then starts the decoder, the sound and the texture, each step using what the
 * earlier ones left. After that `advance` moves the clock, decodes the frames due, converts and
 * uploads the last one and refills the sound queue. Both streams share the page reader, so a
 * search for one stream's packet also queues pages for the other.
 */
#include "platform/graphics/video.hpp"

#include "platform/audio/mixer.hpp"
#include "platform/audio/source.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <epoxy/gl.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vector>
#include <vorbis/codec.h>

namespace platform {

namespace {

// Sample frames handed to the sound source at a time: eight blocks keep about 0.7 s queued.
constexpr int kSoundBlock = 4096;

// The colour sums can leave the byte range: luma 255 with neutral chroma gives (298 * 239 + 128)
// >> 8 = 278, held to 255.
unsigned char clampByte(int value) {
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

} // namespace

// Owns the C libraries' state. The flags `hasPictures`, `hasSound` and `soundReady` say which
// optional parts were set up, and the destructor clears those parts only when their flag is set.
struct Video::Impl {
    std::string bytes;
    ogg_sync_state sync{};

    ogg_stream_state pictureStream{};
    bool hasPictures = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    bool pictureHeadersDone = false;

    ogg_stream_state soundStream{};
    bool hasSound = false;
    int soundHeaders = 0;
    vorbis_info soundInfo{};
    vorbis_comment soundComment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool soundReady = false;
    std::shared_ptr<QueueSource> source;
    std::vector<std::int16_t> samples;

    double fps = 0;
    double clock = 0;
    // Counts packets given to the decoder, so divided by `fps` it is the time at which the next
    // frame is due.
    long framesDecoded = 0;
    bool picturesDone = false;
    // True until `startSound` succeeds, so a clip without usable sound has none left to wait for.
    bool soundDone = true;
    bool playing = false;
    std::vector<unsigned char> rgba;

    Impl() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        vorbis_info_init(&soundInfo);
        vorbis_comment_init(&soundComment);
    }

    ~Impl() {
        if (decoder) {
            th_decode_free(decoder);
        }
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (hasPictures) {
            ogg_stream_clear(&pictureStream);
        }
        if (soundReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&soundComment);
        vorbis_info_clear(&soundInfo);
        if (hasSound) {
            ogg_stream_clear(&soundStream);
        }
        ogg_sync_clear(&sync);
    }

    // Called once, before the first page is read. Empty input feeds nothing, so `nextPage` then
    // reports the end at once and opening fails in `readHeaders`.
    void feedAll() {
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
        if (!buffer || bytes.empty()) {
            return;
        }
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        // The sync state holds its own copy.
        bytes = std::string();
    }

    // The next page of the file, handed to the stream it belongs to; false at the end.
    bool nextPage() {
        ogg_page page;
        for (;;) {
            const int got = ogg_sync_pageout(&sync, &page);
            // Zero means that the sync state wants more data; the whole file was fed at once, so
            // this is the end.
            if (got == 0) {
                return false;
            }
            if (got < 0) {
                continue; // bytes skipped to find the next page
            }
            if (ogg_page_bos(&page)) {
                startStream(page);
            } else if (hasPictures && ogg_page_serialno(&page) == pictureStream.serialno) {
                ogg_stream_pagein(&pictureStream, &page);
            } else if (hasSound && ogg_page_serialno(&page) == soundStream.serialno) {
                ogg_stream_pagein(&soundStream, &page);
            }
            return true;
        }
    }

    // A stream's first page: kept when it starts the first picture or sound stream.
    void startStream(ogg_page& page) {
        ogg_stream_state stream;
        ogg_stream_init(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        if (ogg_stream_packetpeek(&stream, &packet) == 1) {
            if (!hasPictures && th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                ogg_stream_packetout(&stream, &packet);
                // A plain struct copy hands the stream's buffers to the member, so the local one
                // must not be cleared on this path.
                pictureStream = stream;
                hasPictures = true;
                return;
            }
            if (!hasSound && vorbis_synthesis_headerin(&soundInfo, &soundComment, &packet) == 0) {
                ogg_stream_packetout(&stream, &packet);
                soundStream = stream;
                hasSound = true;
                soundHeaders = 1;
                return;
            }
        }
        ogg_stream_clear(&stream);
    }

    // The next packet of a stream, reading pages as needed.
    bool nextPacket(ogg_stream_state& stream, ogg_packet& packet) {
        for (;;) {
            const int got = ogg_stream_packetout(&stream, &packet);
            if (got == 1) {
                return true;
            }
            // A negative result marks a gap in the data and is skipped by asking again. On zero a
            // page is read, which may belong to the other stream, so the loop runs until this one
            // has a whole packet.
            if (got == 0 && !nextPage()) {
                return false;
            }
        }
    }

    // Reads the headers of both streams; false when the picture stream is missing or broken.
    bool readHeaders() {
        for (;;) {
            ogg_packet packet;
            while (hasPictures && !pictureHeadersDone &&
                   ogg_stream_packetpeek(&pictureStream, &packet) == 1) {
                const int got = th_decode_headerin(&info, &comment, &setup, &packet);
                if (got < 0) {
                    return false;
                }
                if (got == 0) {
                    pictureHeadersDone = true; // the first frame: left for the decoder
                } else {
                    ogg_stream_packetout(&pictureStream, &packet);
                }
            }
            while (hasSound && soundHeaders < 3 &&
                   ogg_stream_packetpeek(&soundStream, &packet) == 1) {
                if (vorbis_synthesis_headerin(&soundInfo, &soundComment, &packet) != 0) {
                    hasSound = false; // a broken sound stream leaves the clip silent
                    ogg_stream_clear(&soundStream);
                    break;
                }
                ogg_stream_packetout(&soundStream, &packet);
                ++soundHeaders;
            }
            const bool soundDoneReading = !hasSound || soundHeaders == 3;
            if (hasPictures && pictureHeadersDone && soundDoneReading) {
                return true;
            }
            if (!nextPage()) {
                // A clip of headers only still counts when its picture headers are whole.
                return hasPictures && setup != nullptr && soundDoneReading;
            }
        }
    }

    bool startDecoder() {
        decoder = th_decode_alloc(&info, setup);
        // The setup is needed just to create the decoder, so it is freed here and nulled to keep
        // the destructor from freeing it twice.
        th_setup_free(setup);
        setup = nullptr;
        // A zero rate would spoil the timing in `decodeDue`, which divides by `fps`; a usable one
        // is 30000 / 1001, about 29.97.
        if (!decoder || info.fps_numerator == 0 || info.fps_denominator == 0 ||
            info.pic_width == 0 || info.pic_height == 0) {
            return false;
        }
        fps = static_cast<double>(info.fps_numerator) / info.fps_denominator;
        rgba.assign(static_cast<std::size_t>(info.pic_width) * info.pic_height * 4, 0);
        // Opaque alpha is written just once, here; `convertPicture` skips the fourth byte of each
        // pixel.
        for (std::size_t at = 3; at < rgba.size(); at += 4) {
            rgba[at] = 255;
        }
        return true;
    }

    // A stream that is incomplete, has more than two channels or fails to start leaves `source`
    // null and `soundDone` true: the clip plays silently.
    void startSound(Mixer& mixer) {
        if (!hasSound || soundHeaders < 3 || soundInfo.channels < 1 || soundInfo.channels > 2) {
            return;
        }
        if (vorbis_synthesis_init(&dsp, &soundInfo) != 0) {
            return;
        }
        vorbis_block_init(&dsp, &block);
        soundReady = true;
        source = mixer.newQueueSource(static_cast<int>(soundInfo.rate), 16, soundInfo.channels);
        samples.reserve(static_cast<std::size_t>(kSoundBlock) * soundInfo.channels);
        soundDone = false;
    }

    // Decodes the frames due by the clock; true when the picture changed.
    bool decodeDue() {
        bool changed = false;
        // Frame n is due at n / fps. At 25 fps and a clock of 0.1 s, frames 0, 1 and 2 (0, 0.04
        // and 0.08 s) are decoded and frame 3 at 0.12 s waits. Late frames are still decoded in
        // turn, because later ones build on them. The end is noticed when one more frame would be
        // due, so the last frame keeps its full time.
        while (!picturesDone && framesDecoded / fps <= clock) {
            ogg_packet packet;
            if (!nextPacket(pictureStream, packet)) {
                picturesDone = true;
                break;
            }
            ogg_int64_t granule = 0;
            const int got = th_decode_packetin(decoder, &packet, &granule);
            if (got == 0) {
                changed = true;
            }
            // A duplicate frame or a damaged packet still takes its frame's time.
            ++framesDecoded;
        }
        return changed;
    }

    void convertPicture() {
        th_ycbcr_buffer buffer;
        th_decode_ycbcr_out(decoder, buffer);
        // Chroma is half as wide in 4:2:0 and 4:2:2, and half as high only in 4:2:0; a shift by 1
        // halves the coordinate.
        const int shiftX = info.pixel_fmt == TH_PF_444 ? 0 : 1;
        const int shiftY = info.pixel_fmt == TH_PF_420 ? 1 : 0;
        const int w = static_cast<int>(info.pic_width), h = static_cast<int>(info.pic_height);
        const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
        unsigned char* out = rgba.data();
        for (int y = 0; y < h; ++y) {
            const unsigned char* luma = buffer[0].data + (py + y) * buffer[0].stride + px;
            const int cy = (py + y) >> shiftY;
            const unsigned char* cb = buffer[1].data + cy * buffer[1].stride;
            const unsigned char* cr = buffer[2].data + cy * buffer[2].stride;
            for (int x = 0; x < w; ++x) {
                // The offset is added before the shift: with `px` 3 and `x` 1 the chroma column is
                // 4 >> 1 = 2, while halving each alone would give 1.
                const int cx = (px + x) >> shiftX;
                // Fixed-point conversion from video-range YCbCr, with factors scaled by 256;
                // adding 128 rounds before the shift by 8. Luma 16 gives 0, and luma 235 with
                // neutral chroma gives (298 * 219 + 128) >> 8 = 255.
                const int c = 298 * (luma[x] - 16), d = cb[cx] - 128, e = cr[cx] - 128;
                out[0] = clampByte((c + 409 * e + 128) >> 8);
                out[1] = clampByte((c - 100 * d - 208 * e + 128) >> 8);
                out[2] = clampByte((c + 516 * d + 128) >> 8);
                out += 4;
            }
        }
    }

    // Keeps the sound source's free buffers filled with decoded blocks.
    void feedSound() {
        if (!source) {
            return;
        }
        const int channels = soundInfo.channels;
        while (!soundDone && source->freeBuffers() > 0) {
            samples.clear();
            while (static_cast<int>(samples.size()) < kSoundBlock * channels) {
                float** pcm = nullptr;
                const int ready = vorbis_synthesis_pcmout(&dsp, &pcm);
                if (ready > 0) {
                    // Takes no more than the block has room for: in stereo, 6000 samples held are
                    // 3000 frames, so 1096 of 2048 ready ones are taken and the other 952 stay for
                    // the next block.
                    const int take =
                        std::min(ready, kSoundBlock - static_cast<int>(samples.size()) / channels);
                    for (int i = 0; i < take; ++i) {
                        for (int channel = 0; channel < channels; ++channel) {
                            // Decoded values can exceed 1 in either direction, and would not fit
                            // 16 bits after scaling.
                            const float value = std::clamp(pcm[channel][i], -1.0f, 1.0f);
                            samples.push_back(static_cast<std::int16_t>(value * 32767.0f));
                        }
                    }
                    vorbis_synthesis_read(&dsp, take);
                    continue;
                }
                ogg_packet packet;
                if (!nextPacket(soundStream, packet)) {
                    soundDone = true;
                    break;
                }
                if (vorbis_synthesis(&block, &packet) == 0) {
                    vorbis_synthesis_blockin(&dsp, &block);
                }
            }
            // The last block may be short; one with no samples is not queued.
            if (!samples.empty()) {
                source->queue(samples);
            }
        }
        if (playing && !source->isPlaying()) {
            source->play(); // starting, resuming, or run dry with new blocks; else nothing
        }
    }
};

Video::Video() : m_impl(std::make_unique<Impl>()) {}

// Defined here, where `Impl` is complete, because the unique_ptr needs the whole type to delete
// it.
Video::~Video() = default;

std::unique_ptr<Video> Video::open(std::string bytes, Mixer& mixer) {
    std::unique_ptr<Video> video(new Video());
    Impl& impl = *video->m_impl;
    impl.bytes = std::move(bytes);
    impl.feedAll();
    if (!impl.readHeaders() || !impl.startDecoder()) {
        return nullptr;
    }
    impl.startSound(mixer);
    video->m_width = static_cast<int>(impl.info.pic_width);
    video->m_height = static_cast<int>(impl.info.pic_height);
    glGenTextures(1, &video->m_texture);
    glBindTexture(GL_TEXTURE_2D, video->m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Reserves the texture at its final size and shows the black start picture; `advance` later
    // overwrites it in place.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, video->m_width, video->m_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, impl.rgba.data());
    return video;
}

void Video::play() {
    // Set first, since `feedSound` starts the source only while this is true.
    m_impl->playing = true;
    m_impl->feedSound();
}

void Video::pause() {
    m_impl->playing = false;
    if (m_impl->source) {
        m_impl->source->pause();
    }
}

// Reports the last `play` or `pause`, so it stays true after the clip has run out; `finished`
// tells that.
bool Video::isPlaying() const {
    return m_impl->playing;
}

bool Video::finished() const {
    const Impl& impl = *m_impl;
    return impl.picturesDone && (!impl.source || (impl.soundDone && !impl.source->isPlaying()));
}

double Video::time() const {
    return m_impl->clock;
}

void Video::setVolume(float volume) {
    if (m_impl->source) {
        m_impl->source->setVolume(volume);
    }
}

// Does nothing while paused, so the clock stands still. While playing, sound is fed on every call,
// even when no frame was due, because the queue drains on its own; calls further apart than the
// queued sound let it run dry.
void Video::advance(double seconds) {
    Impl& impl = *m_impl;
    if (!impl.playing) {
        return;
    }
    impl.clock += seconds;
    if (impl.decodeDue()) {
        impl.convertPicture();
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE,
                        impl.rgba.data());
    }
    impl.feedSound();
}

} // namespace platform
