# The dossier file's reader (a dossier is any file the player or a game reference names) and the reader of the
# assigned-dossier block of saved games and e-mail game states.
orr_fuzz(records_dossier_file orr_records orr_windows orr_opponent orr_mapview orr_ui orr_graphics orr_model orr_base)
orr_fuzz(records_dossier_block orr_records orr_windows orr_opponent orr_mapview orr_ui orr_graphics orr_model orr_base)
