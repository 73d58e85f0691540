# Readers of the media layer and the sound effects.
orr_fuzz(sound_chunk orr_graphics)
orr_fuzz(wave_header orr_platform_media)
orr_fuzz(midi_file orr_platform_media)
