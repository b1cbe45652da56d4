# Refuses a game file that reaches past the platform: every quoted include in the game
# folders names a platform header or another game folder's, and nothing names the runtime
# or the app. The game's include roots hold only those folders, so the usual form cannot
# compile anyway; this catches the relative paths ("../runtime/...") those roots do not.
#   cmake (-DSOURCES="a.cpp;b.h" | -DLIST_FILE=files.txt) [-DSTAMP=file] -P check_game_includes.cmake
# LIST_FILE holds one path a line.
if(LIST_FILE)
  file(STRINGS "${LIST_FILE}" SOURCES)
endif()
set(allowed "platform|flow|garage|driving|cameras|music")
set(faults "")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^(${allowed})/" OR name MATCHES "\\.\\.")
        string(APPEND faults "  ${source}: #include \"${name}\"\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "(^|/)(runtime|app)/" OR name MATCHES "\\.\\.")
        string(APPEND faults "  ${source}: #include <${name}>\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "game files may include only platform/ and game headers:\n${faults}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
