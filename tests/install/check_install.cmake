# Installs the build into an empty prefix and checks what a desktop needs from it:
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DDESKTOP_ID=<id> -DICON_SIZES=<sizes, comma-separated>
#         [-DPROGRAM_TARGET=<target>] -P check_install.cmake
# With PROGRAM_TARGET, the install follows a build of that target alone (as `make run` leaves the
# build folder): the theme icons, which the install reads from the build folder, are removed first.
# The desktop entry and the metadata are validated with desktop-file-validate and appstreamcli.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")

if(PROGRAM_TARGET)
  file(REMOVE_RECURSE "${BUILD_DIR}/hicolor")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${PROGRAM_TARGET}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --build --target ${PROGRAM_TARGET} failed:\n${output}")
  endif()
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(entry "${PREFIX}/share/applications/${DESKTOP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${DESKTOP_ID}.metainfo.xml")
set(expected bin/kestova bin/kestova-task
  share/kestova/fonts/NotoSans-Regular.ttf share/kestova/fonts/NotoSans-Bold.ttf
  share/kestova/fonts/NotoSans-Italic.ttf share/kestova/fonts/NotoSansSymbols-Regular.ttf
  share/kestova/images/app_icon.png)
foreach(file ${expected} "${entry}" "${metainfo}")
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${PREFIX}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(program kestova kestova-task)
  execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "not executable: bin/${program}")
  endif()
endforeach()

# Every icon is a PNG of its folder's size (width and height from the IHDR chunk).
foreach(size ${ICON_SIZES})
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "icon missing: ${icon}")
  endif()
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (${width}x${height})")
  endif()
endforeach()

# The entry starts the installed program and names the installed icon.
file(STRINGS "${entry}" exec_line REGEX "^Exec=")
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=\"${PREFIX}/bin/kestova\"")
  message(FATAL_ERROR "the entry does not start the installed program: ${exec_line}")
endif()
if(NOT icon_line STREQUAL "Icon=${DESKTOP_ID}")
  message(FATAL_ERROR "the entry names another icon: ${icon_line}")
endif()

# Both come with scripts/bootstrap: a missing one fails rather than leaving the files unchecked.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}" RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
# It answers 0 with warnings printed; take any output as a failure too.
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${entry}:\n${output}")
endif()
find_program(APPSTREAMCLI appstreamcli REQUIRED)
# The whole tree: the metadata, and the entry and icons its launchable needs.
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}" RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree ${PREFIX}:\n${output}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
