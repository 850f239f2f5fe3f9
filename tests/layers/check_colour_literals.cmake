# Fails when a screen or a shared widget writes a colour itself: a "#rrggbb" or "#aarrggbb" text,
# a QColor made from numbers, qRgb/qRgba, a style sheet's rgb()/rgba() of numbers or named colour,
# or a named Qt colour other than Qt::transparent. Every colour of the widgets is a role of the
# theme (src/core/theme), so that it is written once and a switch of theme reaches it; the PDF
# documents draw without the theme and keep their own.
#   cmake -DSOURCE_DIR=<src folder> -P check_colour_literals.cmake
set(ROOMS screens core/ui)
set(h "[0-9A-Fa-f]")
set(KINDS
  "hex text|#${h}${h}${h}(${h}${h}${h}(${h}${h})?)?([^0-9A-Za-z_]|$)"
  "QColor of numbers|QColor *[A-Za-z_]* *[({=] *(0[xX]|[0-9])"
  "QColor of numbers|0[xX]${h}${h}, *0[xX]${h}${h}, *0[xX]${h}${h}"
  "QColor of numbers|QColor::from[A-Za-z]+ *\\( *[0-9]"
  "qRgb|qRgba? *\\("
  "style sheet rgb|rgba? *\\( *[0-9]"
  "style sheet name|(color|background[-a-z]*|border[-a-z]*) *: *[^;\"{}]*[^A-Za-z-](white|black|red|green|blue|gray|grey|yellow|orange|purple)([^A-Za-z-]|$)"
  "named Qt colour|Qt::(white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|darkRed|darkGreen|darkBlue|darkCyan|darkMagenta|darkYellow|color0|color1)([^A-Za-z0-9_]|$)")
set(found 0)
foreach(room ${ROOMS})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${SOURCE_DIR}/${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # Comments may name colours.
      if(line MATCHES "^[ \t]*(//|\\*|/\\*)")
        continue()
      endif()
      foreach(kind IN LISTS KINDS)
        string(FIND "${kind}" "|" bar)
        string(SUBSTRING "${kind}" 0 ${bar} name)
        math(EXPR from "${bar} + 1")
        string(SUBSTRING "${kind}" ${from} -1 pattern)
        if(line MATCHES "${pattern}")
          string(STRIP "${line}" shown)
          message("${file}:${number}: ${name}: ${shown}")
          math(EXPR found "${found} + 1")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} lines of the widgets write a colour outside the theme")
endif()
message(STATUS "the widgets write no colour of their own")
