# The module list of the staged release folder: acad.rx names the modules
# the host loads at start-up, in this order (the shared library and the
# entity modules before the application modules, which attach handlers to
# their classes). Only modules this build makes are listed.
set(_modules
  VrelCommonLib_x64
  VrelCommonDB_x64
  OstrelWeakCurrentDB_x64
  OstrelWeakCurrentPlane_x64
  OstrelWeakCurrent_x64
  OstrelUserBlockLibrary_x64
  OstrelDwgCompare_x64
  VrelScreenMenu)
set(_list "")
foreach(_m IN LISTS _modules)
  string(APPEND _list "$<$<TARGET_EXISTS:${_m}>:${_m}.so\n>")
endforeach()
file(GENERATE OUTPUT ${WCS_RELEASE_DIR}/acad.rx CONTENT "${_list}")
