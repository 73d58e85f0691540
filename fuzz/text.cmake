# Text layout of texts from data files.
orr_fuzz(text_layout orr_platform_gdi)
