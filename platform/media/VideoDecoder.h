#pragma once
// Movie decoding through FFmpeg's libraries: video frames as RGB (then matched to a palette for 8-bit
// windows), sound as stereo float frames at the mixer's rate. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

struct DecodedVideoFrame {
    int64_t timeMs = 0;             // when it is due, from the start of the movie
    std::vector<uint8_t> rgb;       // width * height * 3, top row first
};

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a file (a POSIX path). `audioRate` 0 ignores the sound. False when it holds no video we decode.
    bool Open(const std::string& posixPath, uint32_t audioRate);
    void Close();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int64_t DurationMs() const { return mDurationMs; }
    bool HasAudio() const { return mAudio != nullptr; }

    // The next video frame, or false at the end of the movie.
    bool NextFrame(DecodedVideoFrame& frame);
    // Decoded sound waiting to be taken (stereo frames).
    size_t AudioAvailable() const { return mAudioOut.size() / 2; }
    // Takes up to `frames` stereo frames of decoded sound; decodes ahead as needed. Returns the number taken.
    size_t TakeAudio(float* stereo, size_t frames);
    bool AtEnd() const { return mEof && mFrames.empty(); }
    // Back to the start.
    bool Rewind();

private:
    bool ReadPacket();   // one packet decoded into the queues; false at the end of the file
    void DrainVideo();
    void DrainAudio();

    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mVideo = nullptr;
    AVCodecContext* mAudio = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScaler = nullptr;
    SwrContext* mResampler = nullptr;
    int mVideoStream = -1;
    int mAudioStream = -1;
    int mWidth = 0;
    int mHeight = 0;
    int64_t mDurationMs = 0;
    int64_t mFrameCounter = 0;
    uint32_t mAudioRate = 0;
    bool mEof = false;
    std::deque<DecodedVideoFrame> mFrames;
    std::deque<float> mAudioOut;
};

// Matches RGB pixels to the nearest colours of a palette through a 32768-entry table of 5-bit components.
// Frames' colours to the nearest entries of a palette (the smallest squared distance; the lowest entry among equals).
// Colours are looked up by their top six bits per channel, each cell matched by its centre the first time a frame
// shows a colour in it.
class PaletteMatcher {
public:
    // 256 x (red, green, blue).
    void SetPalette(const uint8_t* rgb);
    const uint8_t* Palette() const { return mPalette; }
    void Convert(const uint8_t* rgb, uint8_t* indices, size_t pixels);

private:
    static constexpr uint16_t kUnmatched = 0xFFFF;
    uint8_t Nearest(int r, int g, int b) const;

    uint8_t mPalette[256 * 3] = {};
    std::vector<uint16_t> mTable;   // 64 x 64 x 64 cells: the entry, or kUnmatched
};

// The palette movies use until they are given one: black and white at the ends, a 6 x 6 x 6 colour cube from
// entry 10 and greys after it.
const uint8_t* DefaultMoviePalette();
