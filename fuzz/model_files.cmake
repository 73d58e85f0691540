# The readers of the game's data files: equipment file, start-up map files, map section, scenario file.
orr_fuzz(model_equipment_file orr_model)
orr_fuzz(model_map_files orr_model)
orr_fuzz(model_map_section orr_model)
orr_fuzz(model_scenario_file orr_model)
