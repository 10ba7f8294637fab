# The help index HostHelp.html of the application folder (docs/app-folder.md):
# tools/helpgen runs the staged host's COMMANDS in a scratch copy of the
# folder, so the page has an entry for every command the host and the
# staged modules register, at the anchor HELP and F1 open, with the words
# of resources/help/CommandHelp.json and the menus' items. Any module, the
# host, the menus or the words changing writes it again.
set(_help_page ${WCS_APP_DIR}/HostHelp.html)
set(_help_text ${PROJECT_SOURCE_DIR}/resources/help/CommandHelp.json)
set(_help_menus ${PROJECT_SOURCE_DIR}/resources/app/text/VrelMenu.mnu ${PROJECT_SOURCE_DIR}/resources/app/text/VrelToolbar.mnu)
set(_help_programs cadhost)
foreach(_module VrelCommonLib_x64 VrelCommonDB_x64 OstrelWeakCurrentDB_x64 OstrelWeakCurrentPlane_x64
                OstrelWeakCurrent_x64 OstrelUserBlockLibrary_x64 OstrelDwgCompare_x64 VrelScreenMenu)
  if(TARGET ${_module})
    list(APPEND _help_programs ${_module})
  endif()
endforeach()
add_custom_command(OUTPUT ${_help_page}
  COMMAND ${WCS_BUILD_TOOL_ENV} $<TARGET_FILE:helpgen> --app ${WCS_APP_DIR} --help-text ${_help_text}
          --menu ${PROJECT_SOURCE_DIR}/resources/app/text/VrelMenu.mnu
          --toolbar ${PROJECT_SOURCE_DIR}/resources/app/text/VrelToolbar.mnu --out ${_help_page}
  DEPENDS helpgen ${_help_programs} ${_help_text} ${_help_menus} ${_app_content_stamp} stage_resources
  COMMENT "Writing the help index HostHelp.html from the registered commands"
  VERBATIM)
add_custom_target(help_page ALL DEPENDS ${_help_page})
