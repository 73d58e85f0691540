#pragma once
// Writes our own movies: AVI files with MPEG-4 part 2 video and 8-bit PCM mono sound, encoded with FFmpeg's
// libraries, which the video device decodes. The file is built in memory and written through a temporary
// file beside the target, so a crash leaves the old file or the new one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MovieWriter {
public:
    MovieWriter();
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // Width and height even, 16 to 1024; 1 to 60 frames per second; audioRate 0 for a silent movie.
    bool Begin(int width, int height, int framesPerSecond, uint32_t audioRate);
    // One frame of width * height RGB pixels, top row first.
    bool AddFrame(const uint8_t* rgb);
    // 8-bit unsigned mono samples at the audio rate, in any amounts.
    bool AddSound(const uint8_t* samples, size_t count);
    // Ends the streams and writes the file (a path of the system's form or a POSIX path); 0 or an errno value
    // (EINVAL when the encoding failed).
    int Finish(const std::string& path);
    // Ends the streams and gives the file's bytes (empty on failure).
    std::vector<uint8_t> FinishToBytes();

private:
    struct State;
    bool Flush();
    std::unique_ptr<State> mState;
};
