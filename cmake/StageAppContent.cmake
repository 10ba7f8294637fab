# The application folder's content (docs/app-folder.md): the generator
# appgen draws it from the sources in resources/app and samples/office to
# match the project database, after the database is made, and copies the
# sample scripts the guide runs into Samples/. The stamp file stands for the
# whole content; any source, the database or the generator
# changing makes it again. The contact sheet for review goes to
# app-content/.
file(GLOB_RECURSE _app_content_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/app/*
  ${PROJECT_SOURCE_DIR}/samples/office/*
  ${PROJECT_SOURCE_DIR}/samples/sysdwg/*.scr
  ${PROJECT_SOURCE_DIR}/samples/fasbas/*.scr)
string(TIMESTAMP _app_content_date "%Y-%m-%d")
set(WCS_APP_CONTENT_DIR ${CMAKE_BINARY_DIR}/app-content)
set(_app_content_stamp ${WCS_APP_CONTENT_DIR}/appgen.stamp)
add_custom_command(OUTPUT ${_app_content_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WCS_APP_CONTENT_DIR}
  COMMAND ${WCS_BUILD_TOOL_ENV} $<TARGET_FILE:appgen> --source ${PROJECT_SOURCE_DIR} --database ${WCS_PROJECT_DATABASE}
          --app ${WCS_APP_DIR} --sheet ${WCS_APP_CONTENT_DIR}
          --version "${PROJECT_VERSION} (${_app_content_date})"
  COMMAND ${CMAKE_COMMAND} -E touch ${_app_content_stamp}
  DEPENDS appgen ${WCS_PROJECT_DATABASE} ${_app_content_sources} cadhost_support
  COMMENT "Generating the application folder's content"
  VERBATIM)
add_custom_target(app_content ALL DEPENDS ${_app_content_stamp})
