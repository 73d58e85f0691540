# Readers of the window system: menu templates.
orr_fuzz(ws_menu_template orr_platform_ws orr_platform_gdi orr_platform_sys)
