# Readers of the game windows' saved sections: the new-equipment window's counters and the deployment window's
# piece, before the game takes them.
orr_fuzz(windows_new_equipment orr_windows orr_mapview orr_opponent orr_model orr_ui orr_graphics orr_base
         orr_platform_ws orr_platform_gdi orr_platform_sys)
orr_fuzz(windows_deployment_piece orr_windows)
