# Readers of the framework foundation's resource files, text tables and string table.
orr_fuzz(resource_file orr_base)
orr_fuzz(text_table orr_base)
orr_fuzz(string_store orr_platform_sys)
