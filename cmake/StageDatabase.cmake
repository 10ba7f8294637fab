# The project database app/Database/WeakCurrent.db, made by the tool dbgen
# from the schema and the seed scripts (in file-name order) whenever one of
# them changes.
set(WCS_PROJECT_DATABASE ${WCS_APP_DIR}/Database/WeakCurrent.db)
file(GLOB _seed_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/Database/seed/*.sql)
list(SORT _seed_scripts)
set(WCS_PROJECT_DATABASE_SCRIPTS ${PROJECT_SOURCE_DIR}/resources/Database/schema.sql ${_seed_scripts})
add_custom_command(OUTPUT ${WCS_PROJECT_DATABASE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WCS_APP_DIR}/Database
  COMMAND ${WCS_BUILD_TOOL_ENV} $<TARGET_FILE:dbgen> ${WCS_PROJECT_DATABASE} ${WCS_PROJECT_DATABASE_SCRIPTS}
  DEPENDS dbgen ${WCS_PROJECT_DATABASE_SCRIPTS}
  COMMENT "Making the project database Database/WeakCurrent.db"
  VERBATIM)
add_custom_target(project_database ALL DEPENDS ${WCS_PROJECT_DATABASE})
