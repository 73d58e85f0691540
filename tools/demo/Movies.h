#pragma once
// The demo data's movies: "%03d.MOV" files (AVI content, MPEG-4 video and 8-bit sound) encoded with FFmpeg's
// libraries: scenario movies 001 to 037 and the closing 087 (no opening movie 086, so the intro needs no key).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The size the movie screen's frame shows (its picture's well around the movie's corner at (175, 123)).
inline constexpr int kDemoMovieWidth = 288;
inline constexpr int kDemoMovieHeight = 216;
inline constexpr int kDemoMovieFps = 10;

// The movie numbers the game opens.
std::vector<int> demoMovieNumbers();
// How many seconds the movie of the number lasts.
int demoMovieSeconds(int number);
// Frame `frame` of `frames` of the movie of the number, as kDemoMovieWidth x kDemoMovieHeight RGB bytes.
void drawDemoMovieFrame(std::vector<uint8_t>& rgb, int number, int frame, int frames);
// The flat colours the movies paint (vehicles, shell bursts, each movie's band), each once.
std::vector<std::array<uint8_t, 3>> demoMovieFlatColours();
// Writes one movie of the number into the folder: `seconds` long, 288 x 216 (the size the movie screen's frame
// shows) at 10 frames a second.
bool writeDemoMovie(const std::string& folder, int number, int seconds, std::string& error);
// Writes every movie of demoMovieNumbers.
bool writeDemoMovies(const std::string& folder, std::string& error);
