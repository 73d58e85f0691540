# Readers of the map view's data files: the map encode files and the combat pictures.
orr_fuzz(mapview_encode_file orr_mapview orr_model orr_base)
orr_fuzz(mapview_combat_file orr_mapview orr_model orr_base)
