/*
 * Encodes RGB pictures and optional 8-bit mono sound into an AVI movie that is built in memory.
 * Begin must come first and sets up the encoders and the muxer; AddFrame and AddSound then feed
 * State::Send, which moves finished packets into the muxer, whose output lands in one byte vector
 * through State::Write and State::Seek. Both finishing methods go through Flush, which drains the
 * encoders and completes the file once. A failure while encoding is remembered in the state, and
 * later calls refuse until Begin makes a new one.
 */
#include "platform/media/MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>

#include "platform/sys/SysFile.h"

// Owns the FFmpeg objects and the growing file. The single frame and packet are shared by picture
// and sound, so each use has to set them up afresh.
struct MovieWriter::State {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int width = 0;
    int height = 0;
    // Counted in pictures here and in samples below, matching the encoders' time bases of 1/fps
    // and 1/rate.
    int64_t videoPts = 0;
    int64_t audioPts = 0;
    std::vector<uint8_t> pendingSound;
    int audioFrameSize = 0;
    bool failed = false;
    bool finished = false;

    ~State()
    {
        if (scaler) sws_freeContext(scaler);
        if (video) avcodec_free_context(&video);
        if (audio) avcodec_free_context(&audio);
        if (frame) av_frame_free(&frame);
        if (packet) av_packet_free(&packet);
        if (format) avformat_free_context(format);
        if (io) {
            // The buffer is freed through io because FFmpeg may have replaced the one handed over
            // in Begin, and avio_context_free does not release it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    static int Write(void* opaque, uint8_t* data, int size)
    {
        auto* s = static_cast<State*>(opaque);
        if (size < 0) return AVERROR(EINVAL);
        // Grows only when the write passes the end, so the muxer can go back and patch earlier
        // bytes: 4 bytes at position 4 of a 100-byte file leave its size at 100.
        if (s->position + static_cast<size_t>(size) > s->bytes.size()) s->bytes.resize(s->position + size);
        std::memcpy(s->bytes.data() + s->position, data, static_cast<size_t>(size));
        s->position += static_cast<size_t>(size);
        return size;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        auto* s = static_cast<State*>(opaque);
        // This asks for the size only, so the position must not move.
        if (whence & AVSEEK_SIZE) return static_cast<int64_t>(s->bytes.size());
        whence &= ~AVSEEK_FORCE;
        int64_t target = offset;
        if (whence == SEEK_CUR) target += static_cast<int64_t>(s->position);
        else if (whence == SEEK_END) target += static_cast<int64_t>(s->bytes.size());
        if (target < 0) return AVERROR(EINVAL);
        // A position past the end is allowed; the next write fills the gap with zeros as it
        // resizes.
        s->position = static_cast<size_t>(target);
        return target;
    }

    // One input may yield no packet or several, so packets are taken until the encoder wants more
    // input (EAGAIN) or is drained (EOF). A null input starts the draining.
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* input)
    {
        if (avcodec_send_frame(codec, input) < 0) return false;
        while (true) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // Writing the header may change a stream's time base, so times are converted from the
            // encoder's units to the stream's.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

MovieWriter::MovieWriter() = default;
MovieWriter::~MovieWriter() = default;

bool MovieWriter::Begin(int width, int height, int fps, uint32_t audioRate)
{
    // Replaces the state before the arguments are checked, so even a refused Begin drops the
    // previous movie.
    mState = std::make_unique<State>();
    State& s = *mState;
    // Sizes must be even because YUV420P stores colour at half the width and height. The comma
    // expression, used throughout, records the failure and returns false.
    if (width < 16 || height < 16 || width > 1024 || height > 1024 || (width & 1) || (height & 1) || fps < 1 || fps > 60)
        return s.failed = true, false;
    av_log_set_level(AV_LOG_QUIET);
    s.width = width;
    s.height = height;
    if (avformat_alloc_output_context2(&s.format, nullptr, "avi", nullptr) < 0) return s.failed = true, false;
    auto* buffer = static_cast<uint8_t*>(av_malloc(65536));
    // The callbacks get the address of the state, which stays put because it is allocated on the
    // heap.
    s.io = avio_alloc_context(buffer, 65536, 1, &s, nullptr, &State::Write, &State::Seek);
    if (!s.io) return s.failed = true, false;
    s.format->pb = s.io;

    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!videoCodec) return s.failed = true, false;
    s.videoStream = avformat_new_stream(s.format, nullptr);
    s.video = avcodec_alloc_context3(videoCodec);
    if (!s.videoStream || !s.video) return s.failed = true, false;
    s.video->width = width;
    s.video->height = height;
    s.video->time_base = AVRational{1, fps};
    s.video->framerate = AVRational{fps, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most one second of pictures between key frames.
    s.video->gop_size = fps;
    s.video->bit_rate = 600000;
    s.video->thread_count = 1;
    // Has to be set before the encoder is opened, as it decides where the codec headers go.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(s.video, videoCodec, nullptr) < 0) return s.failed = true, false;
    // Copied after opening, when the encoder has filled in its final parameters.
    avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    s.videoStream->time_base = s.video->time_base;

    if (audioRate) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_U8);
        s.audioStream = avformat_new_stream(s.format, nullptr);
        s.audio = audioCodec ? avcodec_alloc_context3(audioCodec) : nullptr;
        if (!s.audioStream || !s.audio) return s.failed = true, false;
        s.audio->sample_fmt = AV_SAMPLE_FMT_U8;
        s.audio->sample_rate = static_cast<int>(audioRate);
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        av_channel_layout_copy(&s.audio->ch_layout, &mono);
        s.audio->time_base = AVRational{1, static_cast<int>(audioRate)};
        if (avcodec_open2(s.audio, audioCodec, nullptr) < 0) return s.failed = true, false;
        avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);
        s.audioStream->time_base = s.audio->time_base;
        // PCM encoders usually set no frame size, so sound is cut into pieces one picture long:
        // 22050 Hz at 15 fps gives 1470 samples.
        s.audioFrameSize = s.audio->frame_size > 0 ? s.audio->frame_size : static_cast<int>(audioRate / fps);
        // A rate below fps divides to 0, and the loop in AddSound would then never end.
        if (s.audioFrameSize <= 0) s.audioFrameSize = 1024;
    }
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.frame || !s.packet) return s.failed = true, false;
    // Both streams must exist with their parameters set by now, since the header describes them.
    if (avformat_write_header(s.format, nullptr) < 0) return s.failed = true, false;
    s.scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                              nullptr, nullptr, nullptr);
    if (!s.scaler) return s.failed = true, false;
    return true;
}

// rgb must hold height rows of width * 3 bytes with no padding between them.
bool MovieWriter::AddFrame(const uint8_t* rgb)
{
    if (!mState || mState->failed || mState->finished || !rgb) return false;
    State& s = *mState;
    // The encoder may still hold the last picture's buffer, so the frame lets go of it and gets a
    // new one.
    av_frame_unref(s.frame);
    s.frame->format = AV_PIX_FMT_YUV420P;
    s.frame->width = s.width;
    s.frame->height = s.height;
    if (av_frame_get_buffer(s.frame, 0) < 0) return s.failed = true, false;
    const uint8_t* source[1] = {rgb};
    const int strides[1] = {s.width * 3};
    sws_scale(s.scaler, source, strides, 0, s.height, s.frame->data, s.frame->linesize);
    s.frame->pts = s.videoPts++;
    if (!s.Send(s.video, s.videoStream, s.frame)) return s.failed = true, false;
    return true;
}

// Takes any number of unsigned 8-bit samples and returns false when Begin was given no audio rate.
bool MovieWriter::AddSound(const uint8_t* samples, size_t count)
{
    if (!mState || mState->failed || mState->finished || !mState->audio) return false;
    State& s = *mState;
    s.pendingSound.insert(s.pendingSound.end(), samples, samples + count);
    // Only whole pieces are encoded and the rest waits: with pieces of 1470, 2000 samples send one
    // and keep 530.
    while (s.pendingSound.size() >= static_cast<size_t>(s.audioFrameSize)) {
        av_frame_unref(s.frame);
        s.frame->format = AV_SAMPLE_FMT_U8;
        s.frame->sample_rate = s.audio->sample_rate;
        s.frame->nb_samples = s.audioFrameSize;
        av_channel_layout_copy(&s.frame->ch_layout, &s.audio->ch_layout);
        if (av_frame_get_buffer(s.frame, 0) < 0) return s.failed = true, false;
        std::memcpy(s.frame->data[0], s.pendingSound.data(), static_cast<size_t>(s.audioFrameSize));
        s.pendingSound.erase(s.pendingSound.begin(), s.pendingSound.begin() + s.audioFrameSize);
        s.frame->pts = s.audioPts;
        s.audioPts += s.audioFrameSize;
        if (!s.Send(s.audio, s.audioStream, s.frame)) return s.failed = true, false;
    }
    return true;
}

bool MovieWriter::Flush()
{
    if (!mState || mState->failed) return false;
    State& s = *mState;
    if (s.finished) return true;
    // AddSound leaves less than one piece waiting, so the padding completes exactly one. 0x80 is
    // the midpoint of unsigned 8-bit sound.
    if (s.audio && !s.pendingSound.empty()) {
        // Pad the last piece of sound to a whole frame with silence.
        std::vector<uint8_t> pad(static_cast<size_t>(s.audioFrameSize) - s.pendingSound.size(), 0x80);
        AddSound(pad.data(), pad.size());
    }
    // Both encoders must give up their delayed packets before the trailer closes the file.
    if (!s.Send(s.video, s.videoStream, nullptr)) return s.failed = true, false;
    if (s.audio && !s.Send(s.audio, s.audioStream, nullptr)) return s.failed = true, false;
    if (av_write_trailer(s.format) < 0) return s.failed = true, false;
    // Pushes what is still in the I/O buffer through State::Write, so that bytes is complete.
    avio_flush(s.io);
    // Lets a later finishing call return the same movie without writing a second trailer.
    s.finished = true;
    return true;
}

std::vector<uint8_t> MovieWriter::FinishToBytes()
{
    // Empty when Begin was never called or something failed.
    if (!Flush()) return {};
    return mState->bytes;
}

int MovieWriter::Finish(const std::string& path)
{
    // EINVAL covers a movie never begun as well as one that failed; otherwise the result of the
    // file write is passed on.
    if (!Flush()) return EINVAL;
    return sysWriteWholeFile(path, mState->bytes.data(), mState->bytes.size());
}
