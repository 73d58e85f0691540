# The reader of the game-progress block of saved games.
orr_fuzz(model_progress_block orr_model)
