# The reader of the machine's memory figures.
orr_fuzz(sys_meminfo orr_platform_sys)
