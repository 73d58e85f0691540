#pragma once
// The demo data's movies: "%03d.MOV" files (AVI content, MPEG-4 video and 8-bit sound) encoded with FFmpeg's
// libraries: scenario movies 001 to 037 and the closing 087 (no opening movie 086, so the intro needs no key).
#include <string>
#include <vector>

// The movie numbers the game opens.
std::vector<int> demoMovieNumbers();
// Writes one movie of the number into the folder: `seconds` long, 288 x 216 (the size the movie screen's frame
// shows) at 10 frames a second.
bool writeDemoMovie(const std::string& folder, int number, int seconds, std::string& error);
// Writes every movie of demoMovieNumbers.
bool writeDemoMovies(const std::string& folder, std::string& error);
