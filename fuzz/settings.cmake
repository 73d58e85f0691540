# Readers of the settings files.
orr_fuzz(profile_settings orr_platform_sys)
