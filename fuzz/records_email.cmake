# The e-mail move file's packed form (a file another player sends) and its move records.
orr_fuzz(records_email_packed orr_records orr_windows orr_opponent orr_mapview orr_ui orr_graphics orr_model orr_base)
orr_fuzz(records_email_moves orr_records orr_windows orr_opponent orr_mapview orr_ui orr_graphics orr_model orr_base)
