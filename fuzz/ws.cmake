# Names from folder listings, as the file dialogs show and match them.
orr_fuzz(ws_folder_names orr_platform_ws orr_platform_gdi orr_platform_sys)
# Readers of the window system: menu templates.
orr_fuzz(ws_menu_template orr_platform_ws orr_platform_gdi orr_platform_sys)
