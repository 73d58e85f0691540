# The saved-game reader. It reads the demo data's map and equipment files, as the games of its seeds were played on
# them.
orr_fuzz(records_saved_game orr_records orr_opponent orr_mapview orr_model orr_base)
target_compile_definitions(fuzz_records_saved_game PRIVATE ORRINDEL_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
add_dependencies(fuzz_records_saved_game demo_data)
