# Readers of the drawing layer: run-length sprite rows, colour chunks, bitmap files.
orr_fuzz(graphics_rle_decoder orr_graphics)
orr_fuzz(graphics_palette_chunk orr_graphics)
orr_fuzz(graphics_dib_reader orr_graphics)
