# Writes the SQLite form of a SQL Server table script (cmake -DIN=... -DOUT=...
# -P SqliteTableScript.cmake): SQLite reads every type the server's script
# names except the unlimited text size "(max)", which it takes as text of no
# limit when the size is left out.
file(READ ${IN} _script)
string(REGEX REPLACE "([Nn]?[Vv][Aa][Rr][Cc][Hh][Aa][Rr])\\([Mm][Aa][Xx]\\)" "\\1" _script "${_script}")
get_filename_component(_source ${IN} NAME)
file(WRITE ${OUT} "-- Made by the build from ${_source}: the same tables for SQLite.\n\n${_script}")
