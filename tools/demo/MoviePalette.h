// The newsreel's palette: the colours of the movie screen's own pictures and the colours of the demo movies, in
// one set of 256, so that the movies played through it (every frame is matched to the screen's palette) keep their
// own colours. Entries 0-9 and 246-255 are the twenty static colours; then every colour of `keep`, exactly; then
// the flat colours the movies paint (vehicles, bursts, each movie's band); the entries left are fitted to the
// colours of the movies' frames (their skies and hills as the light changes), weighted by how many pixels show
// them. Deterministic: integer arithmetic only.
#pragma once


#include <cstdint>
#include <string>
#include <vector>

class zColor;

// Id of the newsreel's palette chunk.
inline constexpr uint32_t kMoviePaletteId = 0x4F524432;   // "ORD2"

// Fills `colours` (256); false, with the reason, when `keep` and the movies' flat colours leave no room.
bool buildMoviePalette(const std::vector<zColor>& keep, zColor colours[256], std::string& error);
