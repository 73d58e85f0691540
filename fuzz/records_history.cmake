# The history log's readers (a saved game's log path may lead to any file).
orr_fuzz(records_history_log orr_records orr_windows orr_opponent orr_mapview orr_ui orr_graphics orr_model orr_base)
