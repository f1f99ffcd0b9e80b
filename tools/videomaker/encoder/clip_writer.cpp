/*
 * Turns raw frames and samples into one Ogg file held in memory. The constructor sets up a Theora
 * encoder and, given a sample rate, a Vorbis one, and puts their header pages in `headers`.
 * addFrame and addSound then push data through the encoders, and the pages that come out gather in
 * `pages` with their end times. Picture and sound calls may be mixed freely, because finish sorts
 * the pages by time before joining them behind the headers. finish needs at least one frame and
 * succeeds once.
 */
#include "clip_writer.hpp"

#include <algorithm>
#include <ogg/ogg.h>
#include <stdexcept>
#include <theora/theoraenc.h>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace videomaker {

namespace {

// One Ogg page with the time it ends at; headers come before every timed page.
struct Page {
    std::string bytes;
    double time;
    int order; // keeps the pages of one time in the order they were made
};

// Copies the page out, since an ogg_page merely points into the stream's own buffers, which the
// next call on that stream may overwrite.
std::string pageBytes(const ogg_page& page) {
    std::string bytes(reinterpret_cast<const char*>(page.header),
                      static_cast<std::size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    return bytes;
}

unsigned char clampByte(int value) {
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

} // namespace

struct ClipWriter::Impl {
    ClipFormat format;
    th_info info{};
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state pictures{};
    std::vector<unsigned char> planes[3];
    // True while `planes` holds a frame that is not encoded yet.
    bool framePending = false;

    bool sound = false;
    vorbis_info soundInfo{};
    vorbis_comment soundComment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state sounds{};

    std::vector<Page> headers, pages;
    bool finished = false;

    explicit Impl(const ClipFormat& clip) : format(clip) {
        if (format.width <= 0 || format.height <= 0 || format.width % 2 || format.height % 2 ||
            format.fps <= 0) {
            throw std::runtime_error("a clip needs an even picture size and a frame rate");
        }
        th_info_init(&info);
        // Theora codes whole 16 by 16 blocks, so the frame is rounded up while the picture keeps
        // its own size: 250 becomes 265 & ~15 = 256, and 320 stays 320.
        info.frame_width = static_cast<unsigned>((format.width + 15) & ~15);
        info.frame_height = static_cast<unsigned>((format.height + 15) & ~15);
        info.pic_width = static_cast<unsigned>(format.width);
        info.pic_height = static_cast<unsigned>(format.height);
        info.fps_numerator = static_cast<unsigned>(format.fps);
        info.fps_denominator = 1;
        info.aspect_numerator = 1;
        info.aspect_denominator = 1;
        info.colorspace = TH_CS_UNSPECIFIED;
        info.pixel_fmt = TH_PF_420;
        info.quality = 40;
        info.keyframe_granule_shift = 6;
        encoder = th_encode_alloc(&info);
        if (!encoder) {
            throw std::runtime_error("the picture encoder refused the clip's format");
        }
        ogg_stream_init(&pictures, 1);
        // 16 and 128 make black in video range. setPlanes writes the picture area alone, so
        // padding to the right and below keeps these values.
        planes[0].assign(info.frame_width * info.frame_height, 16);
        planes[1].assign(info.frame_width * info.frame_height / 4, 128);
        planes[2].assign(info.frame_width * info.frame_height / 4, 128);

        th_comment comment;
        th_comment_init(&comment);
        ogg_packet packet;
        bool first = true;
        // The first header packet is flushed at once to get its own page. The rest wait in the
        // stream until the sound's first header page is listed, because Ogg wants the opening
        // pages of both streams ahead of everything else.
        while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
            ogg_stream_packetin(&pictures, &packet);
            if (first) {
                flushHeaders(pictures);
                first = false;
            }
        }
        th_comment_clear(&comment);

        sound = format.sampleRate > 0;
        if (sound) {
            startSound();
        }
        flushHeaders(pictures);
        if (sound) {
            flushHeaders(sounds);
        }
    }

    // Clears the sound in reverse order of its set-up: the block and the analysis state refer to
    // soundInfo, which therefore goes last.
    ~Impl() {
        th_encode_free(encoder);
        ogg_stream_clear(&pictures);
        if (sound) {
            ogg_stream_clear(&sounds);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&soundComment);
            vorbis_info_clear(&soundInfo);
        }
    }

    void startSound() {
        vorbis_info_init(&soundInfo);
        if (vorbis_encode_init_vbr(&soundInfo, 1, format.sampleRate, 0.4f) != 0) {
            throw std::runtime_error("the sound encoder refused the clip's sample rate");
        }
        vorbis_comment_init(&soundComment);
        vorbis_analysis_init(&dsp, &soundInfo);
        vorbis_block_init(&dsp, &block);
        // The serial number must differ from the picture stream's 1, as it tells the two streams
        // apart in one file.
        ogg_stream_init(&sounds, 2);
        ogg_packet identification, comment, codebooks;
        vorbis_analysis_headerout(&dsp, &soundComment, &identification, &comment, &codebooks);
        // The first header of each stream has a page of its own, before any other header.
        ogg_stream_packetin(&sounds, &identification);
        flushHeaders(sounds);
        ogg_stream_packetin(&sounds, &comment);
        ogg_stream_packetin(&sounds, &codebooks);
    }

    void flushHeaders(ogg_stream_state& stream) {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) > 0) {
            headers.push_back({pageBytes(page), 0, static_cast<int>(headers.size())});
        }
    }

    // Pages of one stream; `flush` ends the last one even when it is not full.
    void collect(ogg_stream_state& stream, bool flush, bool isSound) {
        ogg_page page;
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) >
               0) {
            // Granule positions count in each stream's own units, so the matching encoder state
            // converts them to seconds, the common scale finish sorts by.
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            const double time =
                isSound ? vorbis_granule_time(&dsp, granule) : th_granule_time(encoder, granule);
            pages.push_back({pageBytes(page), time, static_cast<int>(pages.size())});
        }
    }

    // Converts pixels with red in the low byte to video range YCbCr in integers, the weights
    // scaled by 256 and 128 added to round. White gives (220 * 255 + 128) >> 8 = 219, plus 16 =
    // 235; black gives 16.
    void setPlanes(const platform::ImageData& frame) {
        const int w = format.width, h = format.height;
        const std::size_t stride = info.frame_width, chromaStride = info.frame_width / 2;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned rgba = frame.pixel(x, y);
                const int r = rgba & 0xff, g = rgba >> 8 & 0xff, b = rgba >> 16 & 0xff;
                planes[0][y * stride + x] =
                    clampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
            }
        }
        for (int y = 0; y < h / 2; ++y) {
            for (int x = 0; x < w / 2; ++x) {
                int r = 0, g = 0, b = 0;
                // k walks a 2 by 2 block: (0,0), (1,0), (0,1), (1,1). The even picture size
                // checked in the constructor keeps these reads inside the frame.
                for (int k = 0; k < 4; ++k) {
                    const unsigned rgba = frame.pixel(2 * x + k % 2, 2 * y + k / 2);
                    r += rgba & 0xff;
                    g += rgba >> 8 & 0xff;
                    b += rgba >> 16 & 0xff;
                }
                r /= 4, g /= 4, b /= 4;
                planes[1][y * chromaStride + x] =
                    clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                planes[2][y * chromaStride + x] =
                    clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
            }
        }
    }

    // Encodes what `planes` holds. `last` marks the packet as the end of the stream, so finish
    // alone passes true.
    void encodePending(bool last) {
        th_ycbcr_buffer buffer;
        for (int plane = 0; plane < 3; ++plane) {
            const bool luma = plane == 0;
            buffer[plane].width = static_cast<int>(luma ? info.frame_width : info.frame_width / 2);
            buffer[plane].height =
                static_cast<int>(luma ? info.frame_height : info.frame_height / 2);
            buffer[plane].stride = buffer[plane].width;
            buffer[plane].data = planes[plane].data();
        }
        if (th_encode_ycbcr_in(encoder, buffer) != 0) {
            throw std::runtime_error("the picture encoder refused a frame");
        }
        ogg_packet packet;
        while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) {
            ogg_stream_packetin(&pictures, &packet);
        }
        // A page for each frame, so that the sound's pages interleave finely with the pictures.
        collect(pictures, true, false);
    }

    // Takes out the blocks Vorbis can already form; a remainder too short for one stays inside
    // until more samples or the end arrive. Before the end just the full pages are collected, so
    // packets can also wait in the stream.
    void drainSound(bool last) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&sounds, &packet);
            }
        }
        collect(sounds, last, true);
    }
};

ClipWriter::ClipWriter(const ClipFormat& format) : m_impl(std::make_unique<Impl>(format)) {}

ClipWriter::~ClipWriter() = default;

void ClipWriter::addFrame(const platform::ImageData& frame) {
    Impl& impl = *m_impl;
    if (impl.finished || frame.width != impl.format.width || frame.height != impl.format.height) {
        throw std::runtime_error("a frame of another size than the clip's");
    }
    // A frame waits for the next one, since the last frame's packet must say it is the last.
    if (impl.framePending) {
        impl.encodePending(false);
    }
    // This overwrites the planes, so the waiting frame has to be encoded first.
    impl.setPlanes(frame);
    impl.framePending = true;
}

void ClipWriter::addSound(std::span<const float> samples) {
    Impl& impl = *m_impl;
    if (!impl.sound || impl.finished) {
        throw std::runtime_error("sound for a clip without a sound stream");
    }
    const int count = static_cast<int>(samples.size());
    // The library lends a buffer with room for `count` samples per channel, and
    // vorbis_analysis_wrote then says how many were filled. Mono uses channel 0.
    float** buffer = vorbis_analysis_buffer(&impl.dsp, count);
    std::copy(samples.begin(), samples.end(), buffer[0]);
    vorbis_analysis_wrote(&impl.dsp, count);
    impl.drainSound(false);
}

std::string ClipWriter::finish() {
    Impl& impl = *m_impl;
    if (impl.finished || !impl.framePending) {
        throw std::runtime_error("a clip without frames");
    }
    impl.encodePending(true);
    if (impl.sound) {
        // A count of 0 tells Vorbis the sound is over, which releases the samples it still holds.
        vorbis_analysis_wrote(&impl.dsp, 0);
        impl.drainSound(true);
    }
    impl.finished = true;
    std::stable_sort(impl.pages.begin(), impl.pages.end(), [](const Page& a, const Page& b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
    });
    std::string bytes;
    // The headers stay out of the sort, as they were made in the order Ogg needs.
    for (const std::vector<Page>* group : {&impl.headers, &impl.pages}) {
        for (const Page& page : *group) {
            bytes += page.bytes;
        }
    }
    return bytes;
}

} // namespace videomaker
