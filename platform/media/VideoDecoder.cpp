/*
 * Decodes a movie on demand: each call for a picture or for sound reads packets until its own
 * queue can answer or reading stops. Both kinds of packet come from one file in order, so asking
 * for pictures also fills the sound queue, and the other way round. ReadPacket hands a packet to
 * its codec, and the drain methods turn what comes out into RGB pictures or stereo floats. Nothing
 * is read until Open has succeeded. The palette matcher stands apart and turns RGB pixels into
 * 8-bit indices once a palette is set.
 */
#include "platform/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

// The log level is global to the process, so it is set once and a later change made elsewhere is
// not undone by the next Open.
void QuietFfmpeg()
{
    static bool done = false;
    if (!done) av_log_set_level(AV_LOG_QUIET);
    done = true;
}

// The caller owns the context and must free it; on null nothing is left allocated.
AVCodecContext* OpenCodec(AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder()
{
    Close();
}

// Each pointer is null again once released, so this also clears up a half-finished Open and may
// run twice. sws_freeContext takes its pointer by value, which is why mScaler is reset by hand.
void VideoDecoder::Close()
{
    if (mScaler) sws_freeContext(mScaler);
    mScaler = nullptr;
    if (mResampler) swr_free(&mResampler);
    if (mVideo) avcodec_free_context(&mVideo);
    if (mAudio) avcodec_free_context(&mAudio);
    if (mFrame) av_frame_free(&mFrame);
    if (mPacket) av_packet_free(&mPacket);
    if (mFormat) avformat_close_input(&mFormat);
    mVideoStream = mAudioStream = -1;
    mFrames.clear();
    mAudioOut.clear();
    mEof = false;
}

bool VideoDecoder::Open(const std::string& path, uint32_t audioRate)
{
    Close();
    QuietFfmpeg();
    if (avformat_open_input(&mFormat, path.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(mFormat, nullptr) < 0) return Close(), false;
    mVideoStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (mVideoStream < 0) return Close(), false;
    mVideo = OpenCodec(mFormat->streams[mVideoStream]);
    if (!mVideo || mVideo->width <= 0 || mVideo->height <= 0 || mVideo->width > 4096 || mVideo->height > 4096)
        return Close(), false;
    mWidth = mVideo->width;
    mHeight = mVideo->height;
    mFrame = av_frame_alloc();
    mPacket = av_packet_alloc();
    if (!mFrame || !mPacket) return Close(), false;
    // The container counts in units of 1/AV_TIME_BASE second, so 2500000 becomes 2500 ms. An
    // unknown duration is AV_NOPTS_VALUE, which is negative and fails the test.
    if (mFormat->duration > 0) mDurationMs = mFormat->duration / (AV_TIME_BASE / 1000);
    if (audioRate) {
        // Passing the video stream as the related one prefers sound that belongs to the same
        // programme.
        mAudioStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_AUDIO, -1, mVideoStream, nullptr, 0);
        if (mAudioStream >= 0) {
            // Sound that cannot be decoded or resampled does not fail Open: mAudio ends up null,
            // HasAudio is false and the movie plays silent.
            mAudio = OpenCodec(mFormat->streams[mAudioStream]);
            if (mAudio) {
                AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
                AVChannelLayout in{};
                if (mAudio->ch_layout.nb_channels > 0) av_channel_layout_copy(&in, &mAudio->ch_layout);
                else av_channel_layout_default(&in, 1);
                if (swr_alloc_set_opts2(&mResampler, &stereo, AV_SAMPLE_FMT_FLT, static_cast<int>(audioRate), &in,
                                        mAudio->sample_fmt, mAudio->sample_rate, 0, nullptr) < 0 ||
                    swr_init(mResampler) < 0) {
                    swr_free(&mResampler);
                    avcodec_free_context(&mAudio);
                }
                av_channel_layout_uninit(&in);
            }
            if (!mAudio) mAudioStream = -1;
        }
    }
    mAudioRate = audioRate;
    mFrameCounter = 0;
    return true;
}

bool VideoDecoder::Rewind()
{
    if (!mFormat) return false;
    if (av_seek_frame(mFormat, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // The codecs still hold reference pictures from the old position, and after the end of the
    // file they take no more packets until they are flushed.
    avcodec_flush_buffers(mVideo);
    if (mAudio) avcodec_flush_buffers(mAudio);
    mFrames.clear();
    mAudioOut.clear();
    mEof = false;
    mFrameCounter = 0;
    return true;
}

// Empties the codec completely after each packet, which leaves it ready to accept the next one.
void VideoDecoder::DrainVideo()
{
    while (avcodec_receive_frame(mVideo, mFrame) == 0) {
        // The scaler is told to read mWidth by mHeight pixels, so a smaller frame would be read
        // past its end.
        if (mFrame->width != mWidth || mFrame->height != mHeight) {
            av_frame_unref(mFrame);
            continue;   // a frame of another size than the stream announced is skipped
        }
        // The context is reused while the pixel format stays the same and rebuilt when a frame
        // arrives in another one.
        mScaler = sws_getCachedContext(mScaler, mWidth, mHeight, static_cast<AVPixelFormat>(mFrame->format), mWidth,
                                       mHeight, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!mScaler) {
            av_frame_unref(mFrame);
            continue;
        }
        DecodedVideoFrame out;
        out.rgb.resize(static_cast<size_t>(mWidth) * mHeight * 3);
        uint8_t* planes[1] = {out.rgb.data()};
        int strides[1] = {mWidth * 3};
        sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, mHeight, planes, strides);
        const AVRational base = mFormat->streams[mVideoStream]->time_base;
        const int64_t pts = mFrame->best_effort_timestamp;
        // Stream time is in units of the time base: at 1/90000, a timestamp of 3600 is due at 40
        // ms.
        if (pts != AV_NOPTS_VALUE) {
            out.timeMs = av_rescale_q(pts, base, AVRational{1, 1000});
        } else {
            const AVRational rate = mFormat->streams[mVideoStream]->avg_frame_rate;
            // Without a timestamp the time comes from the frame's number: at 30000/1001 frames per
            // second, frame 30 is due at 30 * 1000 * 1001 / 30000 = 1001 ms. With no known rate,
            // 40 ms a frame is assumed.
            out.timeMs = rate.num > 0 ? mFrameCounter * 1000 * rate.den / rate.num : mFrameCounter * 40;
        }
        ++mFrameCounter;
        mFrames.push_back(std::move(out));
        av_frame_unref(mFrame);
    }
}

void VideoDecoder::DrainAudio()
{
    while (avcodec_receive_frame(mAudio, mFrame) == 0) {
        // This is an upper bound that includes samples the resampler still holds; swr_convert
        // returns the true number, and only that many frames are queued.
        const int maxOut = swr_get_out_samples(mResampler, mFrame->nb_samples);
        if (maxOut > 0) {
            std::vector<float> buffer(static_cast<size_t>(maxOut) * 2);
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(buffer.data())};
            // The output is interleaved, so one plane is enough. The input goes through
            // extended_data because planar sound can have more channels than the frame's fixed
            // data array has room for.
            const int got = swr_convert(mResampler, out, maxOut, const_cast<const uint8_t**>(mFrame->extended_data),
                                        mFrame->nb_samples);
            if (got > 0) mAudioOut.insert(mAudioOut.end(), buffer.begin(), buffer.begin() + got * 2);
        }
        av_frame_unref(mFrame);
    }
}

bool VideoDecoder::ReadPacket()
{
    if (mEof || !mFormat) return false;
    if (av_read_frame(mFormat, mPacket) < 0) {
        mEof = true;
        // A null packet tells the codec that the input has ended, so it gives out the frames it
        // held back for reordering.
        avcodec_send_packet(mVideo, nullptr);
        DrainVideo();
        if (mAudio) {
            avcodec_send_packet(mAudio, nullptr);
            DrainAudio();
        }
        return false;
    }
    if (mPacket->stream_index == mVideoStream) {
        if (avcodec_send_packet(mVideo, mPacket) == 0) DrainVideo();
    } else if (mAudio && mPacket->stream_index == mAudioStream) {
        if (avcodec_send_packet(mAudio, mPacket) == 0) DrainAudio();
    }
    av_packet_unref(mPacket);
    return true;
}

bool VideoDecoder::NextFrame(DecodedVideoFrame& frame)
{
    while (mFrames.empty() && ReadPacket()) {
    }
    // The read that meets the end of the file returns false but may just have queued the codec's
    // last frames, so the queue is tested again instead of trusting that result.
    if (mFrames.empty()) return false;
    frame = std::move(mFrames.front());
    mFrames.pop_front();
    return true;
}

size_t VideoDecoder::TakeAudio(float* stereo, size_t frames)
{
    // Decode ahead, but never hoard more than a few seconds of frames waiting for their time.
    while (mAudioOut.size() / 2 < frames && mFrames.size() < 256 && ReadPacket()) {
    }
    // Fewer frames than asked for are given at the end of the file or when the picture queue is
    // full; the rest of `stereo` is left unwritten.
    const size_t count = std::min(frames, mAudioOut.size() / 2);
    std::copy(mAudioOut.begin(), mAudioOut.begin() + static_cast<std::ptrdiff_t>(count * 2), stereo);
    mAudioOut.erase(mAudioOut.begin(), mAudioOut.begin() + static_cast<std::ptrdiff_t>(count * 2));
    return count;
}

// ---------------------------------------------------------------------------------------------------
void PaletteMatcher::SetPalette(const uint8_t* rgb)
{
    if (!rgb) rgb = DefaultMoviePalette();
    // An unchanged palette keeps the cells already matched. The table must exist first, since a
    // palette of all black equals the initial mPalette before any table has been made.
    if (!mTable.empty() && std::memcmp(rgb, mPalette, sizeof mPalette) == 0) return;
    std::memcpy(mPalette, rgb, sizeof mPalette);
    // A changed palette makes every earlier match void. Entries are 16 bits wide so that
    // kUnmatched cannot collide with an index from 0 to 255.
    mTable.assign(size_t(1) << 18, kUnmatched);
}

uint8_t PaletteMatcher::Nearest(int r, int g, int b) const
{
    int best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so entry 0 is always
    // taken as the first candidate.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = r - mPalette[i * 3];
        const int dg = g - mPalette[i * 3 + 1];
        const int db = b - mPalette[i * 3 + 2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

void PaletteMatcher::Convert(const uint8_t* rgb, uint8_t* indices, size_t pixels)
{
    if (mTable.empty()) {
        std::memset(indices, 0, pixels);
        return;
    }
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = rgb + i * 3;
        // Colour (200, 100, 50) gives 50, 25 and 12, so cell 50 * 4096 + 25 * 64 + 12 = 206412. It
        // is matched as its centre (202, 102, 50), and every colour in the cell shares that
        // answer.
        const size_t cell = (size_t(p[0] >> 2) << 12) | (size_t(p[1] >> 2) << 6) | size_t(p[2] >> 2);
        uint16_t& entry = mTable[cell];
        if (entry == kUnmatched) entry = Nearest((p[0] & ~3) + 2, (p[1] & ~3) + 2, (p[2] & ~3) + 2);
        indices[i] = static_cast<uint8_t>(entry);
    }
}

const uint8_t* DefaultMoviePalette()
{
    // Built on the first call and kept, so callers may hold the pointer.
    static const auto palette = [] {
        std::vector<uint8_t> p(256 * 3, 0);
        for (int i = 246; i < 256; ++i) p[i * 3] = p[i * 3 + 1] = p[i * 3 + 2] = 255;
        // Entries 0 to 9 stay black and the cube fills 10 to 225, blue changing fastest: r 1, g 2,
        // b 3 lands on 10 + 36 + 12 + 3 = 61 with colour (51, 102, 153).
        int at = 10;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b, ++at) {
                    p[at * 3] = static_cast<uint8_t>(r * 51);
                    p[at * 3 + 1] = static_cast<uint8_t>(g * 51);
                    p[at * 3 + 2] = static_cast<uint8_t>(b * 51);
                }
        // The twenty entries left, 226 to 245, become greys from 12 to 240.
        for (int i = 0; at < 246; ++at, ++i) {
            const uint8_t v = static_cast<uint8_t>(12 + i * 12);
            p[at * 3] = p[at * 3 + 1] = p[at * 3 + 2] = v;
        }
        return p;
    }();
    return palette.data();
}
