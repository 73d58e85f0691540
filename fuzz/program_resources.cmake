# Readers of the program's own resource chunks (menus and cursors).
orr_fuzz(program_resource_chunk orr_base)
