# Readers of the files layer of the framework foundation.
orr_fuzz(stored_path orr_base)
