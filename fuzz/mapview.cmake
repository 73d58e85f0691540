# Readers of the map view's data files: the map encode files.
orr_fuzz(mapview_encode_file orr_mapview orr_model orr_base)
