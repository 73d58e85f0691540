# Readers of the shell's own files: the preferences file.
orr_fuzz(shell_preferences orr_shell orr_mapview orr_model orr_ui orr_graphics orr_base
         orr_platform_ws orr_platform_gdi orr_platform_sys)
