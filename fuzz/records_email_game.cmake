# The unpacked e-mail game file (its header, game state, play-state block and move records) opened as a received
# move file. It reads the demo data's map and equipment files, as the games of its seeds were played on them.
orr_fuzz(records_email_game orr_records orr_windows orr_opponent orr_mapview orr_ui orr_graphics orr_model orr_base)
target_compile_definitions(fuzz_records_email_game PRIVATE ORRINDEL_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
add_dependencies(fuzz_records_email_game demo_data)
