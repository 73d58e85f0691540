# The reader of the one-copy lock file.
orr_fuzz(lock_holder orr_platform_sys)
