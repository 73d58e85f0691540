# The full-screen front end's scenario status file.
orr_fuzz(legacy_scenario_status orr_legacy orr_windows orr_opponent orr_mapview orr_model orr_ui orr_graphics orr_base)
