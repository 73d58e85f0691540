# The deployment window's piece of a saved game, before the game takes it.
orr_fuzz(windows_deployment_piece orr_windows)
