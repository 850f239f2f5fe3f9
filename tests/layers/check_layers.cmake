# Fails when a file of a lower room of src/ includes a file of a higher one. The rooms, lowest
# first: a file may include its own room and the rooms below it. Files outside the rooms (the
# entry points, the root object) may include anything.
#
# Within screens/ an area (screens/<area>/) sees its own folder, the shared kit (ui/kit and
# screens/common) and, of every other area, only its routes: a header named <name>_screen.h (a
# screen, pushed as a route) or <name>_route.h (a function that opens the area from elsewhere),
# and the shell itself, main_shell/main_shell.h. screens/common follows the same rule. A piece
# that a second area needs moves to ui/kit (when it needs nothing above ui/kit) or to
# screens/common, so no area reaches into another's parts.
#
# And no file of the widget rooms (ui/kit, platform, screens) reaches a repository, by include or
# through the scope's accessors: a screen reads through providers and writes through its area's
# door in providers/. The compiler keeps the doors first (the scope's database, its repositories
# and the notifiers' writes are private to the providers room); this is the second guard. Nothing
# in src/ names the tests' way below the doors (ScopeInternals) but the friend declarations.
#
# SQL lives in data/ alone: no file of a room above it names a statement's text, runs one
# (Sql::exec, QSqlQuery) or includes what runs one. The backup service, the restore and the
# providers hand their statements to data/database and the repositories.
#
# Every include names its file by its path from src/ (or is a file's own .moc): a relative path
# ("../x.h", "x.h" of a sibling) would hide which room it reaches from the check above.
#   cmake -DSOURCE_DIR=<src folder> -P check_layers.cmake
set(ROOMS core/utils core/state data rules pdf documents services providers ui/theme ui/kit platform screens)
set(SHARED_AREA common)
set(ROUTE_HEADER_REGEX "^screens/[a-z0-9_]+/[a-z0-9_]+_(screen|route)\\.h$|^screens/main_shell/main_shell\\.h$")

function(room_of path out)
  set(found -1)
  set(index 0)
  foreach(room ${ROOMS})
    string(FIND "${path}" "${room}/" at)
    if(at EQUAL 0)
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The area of a path under screens/, or "" for any other path.
function(area_of path out)
  set(area "")
  if(path MATCHES "^screens/([^/]+)/")
    set(area ${CMAKE_MATCH_1})
  endif()
  set(${out} "${area}" PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No source folder at '${SOURCE_DIR}'")
endif()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(upward 0)
set(across 0)
set(repositories 0)
set(relative 0)
set(hijacks_found 0)
set(sql_outside 0)
set(checked 0)
string(REPLACE ";" "|" rooms_alternatives "${ROOMS}")
foreach(file ${files})
  file(STRINGS "${SOURCE_DIR}/${file}" all_includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${all_includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(included MATCHES "(^|/)\\.\\.?/"
       OR (NOT included MATCHES "^(${rooms_alternatives})/" AND NOT included MATCHES "\\.moc$"
           AND NOT EXISTS "${SOURCE_DIR}/${included}"))
      message("${file} includes \"${included}\", a path that is not from src/")
      math(EXPR relative "${relative} + 1")
    endif()
  endforeach()
  file(STRINGS "${SOURCE_DIR}/${file}" hijacks REGEX "ScopeInternals")
  foreach(line ${hijacks})
    if(NOT line MATCHES "^[ \t]*friend struct ScopeInternals;")
      string(STRIP "${line}" line)
      message("${file} names the tests' way below the doors: ${line}")
      math(EXPR hijacks_found "${hijacks_found} + 1")
    endif()
  endforeach()
  room_of("${file}" own)
  if(own LESS 0)
    continue()
  endif()
  area_of("${file}" own_area)
  math(EXPR checked "${checked} + 1")
  if(file MATCHES "^(screens|ui/kit|platform)/")
    file(STRINGS "${SOURCE_DIR}/${file}" reaching REGEX "#[ \t]*include[ \t]*\"data/repositories/|[A-Za-z]Repository(\\(\\)|&|>)")
    foreach(line ${reaching})
      string(STRIP "${line}" line)
      message("${file} reaches a repository: ${line}")
      math(EXPR repositories "${repositories} + 1")
    endforeach()
  endif()
  if(NOT file MATCHES "^data/")
    file(STRINGS "${SOURCE_DIR}/${file}" running REGEX
         "#[ \t]*include[ \t]*[<\"](QSqlQuery|data/database/sql\\.h)[>\"]|Sql::|QSqlQuery|\"(SELECT|INSERT|UPDATE|DELETE|REPLACE|PRAGMA|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|VACUUM|CREATE|DROP|ALTER|ATTACH|DETACH|WITH) ")
    foreach(line ${running})
      string(STRIP "${line}" line)
      message("${file} runs SQL outside data/: ${line}")
      math(EXPR sql_outside "${sql_outside} + 1")
    endforeach()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    room_of("${included}" theirs)
    if(theirs GREATER own)
      list(GET ROOMS ${own} own_name)
      list(GET ROOMS ${theirs} their_name)
      message("${file} (${own_name}) includes ${included} (${their_name})")
      math(EXPR upward "${upward} + 1")
    endif()
    area_of("${included}" their_area)
    if(own_area AND their_area AND NOT their_area STREQUAL own_area AND NOT their_area STREQUAL SHARED_AREA
       AND NOT included MATCHES "${ROUTE_HEADER_REGEX}")
      message("${file} (screens/${own_area}) includes ${included}, a part of screens/${their_area} that is no route")
      math(EXPR across "${across} + 1")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "No file of any room under ${SOURCE_DIR}")
endif()
if(upward GREATER 0 OR across GREATER 0 OR repositories GREATER 0 OR relative GREATER 0 OR hijacks_found GREATER 0
   OR sql_outside GREATER 0)
  message(FATAL_ERROR "${upward} includes go from a lower room to a higher one, ${across} from a screens area into "
                      "another's parts (only its *_screen.h and *_route.h headers are open to the others), "
                      "${repositories} lines of the widget rooms reach a repository, "
                      "${relative} includes name their file by a path not from src/, "
                      "${hijacks_found} lines name the tests' way below the doors, "
                      "${sql_outside} lines outside data/ run SQL")
endif()
message(STATUS "${checked} files, every include goes to its own room or a lower one, and between screens areas only to routes")
