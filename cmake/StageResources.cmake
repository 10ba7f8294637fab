# Module resources (dialogs, menus, strings, images) staged into app/resources,
# where the host's dialog model finds them beside the release folder.
file(GLOB_RECURSE _resource_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources
  ${PROJECT_SOURCE_DIR}/resources/*)
set(_staged_resources)
foreach(_rel ${_resource_files})
  if(_rel MATCHES "^Support/")
    continue() # the support folder goes to app/Sys18/Support
  endif()
  if(_rel MATCHES "^Database/")
    continue() # the scripts of the project database (StageDatabase.cmake)
  endif()
  if(_rel MATCHES "^help/")
    continue() # the help index's words (StageHelpPage.cmake)
  endif()
  if(_rel MATCHES "^app/")
    continue() # the application folder's content sources (StageAppContent.cmake)
  endif()
  if(_rel MATCHES "^appcommon/")
    continue() # staged once per module that builds the library in (below)
  endif()
  set(_out ${WCS_APP_DIR}/resources/${_rel})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/${_rel} ${_out}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/${_rel})
  list(APPEND _staged_resources ${_out})
endforeach()
# The BIM tables for a try-out SQLite file beside the SQL Server script.
set(WCS_BIM_TABLES_SQLITE ${WCS_APP_DIR}/resources/OstrelWeakCurrent_x64/BimTables-SQLite.sql)
set(_bim_tables ${PROJECT_SOURCE_DIR}/resources/OstrelWeakCurrent_x64/BimTables.sql)
add_custom_command(OUTPUT ${WCS_BIM_TABLES_SQLITE}
  COMMAND ${CMAKE_COMMAND} -DIN=${_bim_tables} -DOUT=${WCS_BIM_TABLES_SQLITE}
          -P ${PROJECT_SOURCE_DIR}/cmake/SqliteTableScript.cmake
  DEPENDS ${_bim_tables} ${PROJECT_SOURCE_DIR}/cmake/SqliteTableScript.cmake)
list(APPEND _staged_resources ${WCS_BIM_TABLES_SQLITE})
# The application common library's dialogs are kept once and staged as a
# resource part of each application module, which finds them beside its own.
set(_appcommon_resources ${PROJECT_SOURCE_DIR}/resources/appcommon/appcommon.rc.json)
foreach(_module OstrelWeakCurrentPlane_x64 OstrelWeakCurrent_x64)
  set(_out ${WCS_APP_DIR}/resources/${_module}/${_module}.appcommon.rc.json)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_appcommon_resources} ${_out}
    DEPENDS ${_appcommon_resources})
  list(APPEND _staged_resources ${_out})
endforeach()
add_custom_target(stage_resources ALL DEPENDS ${_staged_resources})
