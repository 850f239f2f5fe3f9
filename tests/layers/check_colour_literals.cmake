# Fails when a screen or a shared widget writes a colour itself, in any of the ways C++, Qt and a
# style sheet take one: a "#rrggbb" text, a QColor of numbers or of a colour's name, a QColor set
# by channels or by name, qRgb, a QRgb or a bare 0xRRGGBB number, a brace list of numbers, a style
# sheet's rgb()/hsl() of numbers or named colour, a named Qt colour (other than Qt::transparent),
# QColorConstants or a Qt::GlobalColor made from a number. Every colour of the widgets is a role of
# the theme (src/core/theme), so that it is written once and a switch of theme reaches it; the PDF
# documents draw without the theme and keep their own.
#   cmake -DSOURCE_DIR=<src folder> -P check_colour_literals.cmake
set(ROOMS screens core/ui)
set(h "[0-9A-Fa-f]")
# The names a style sheet takes (the SVG colour names), matched on the line in lower case.
set(SHEET_NAMES
  aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue blueviolet brown
  burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk crimson cyan darkblue
  darkcyan darkgoldenrod darkgray darkgreen darkgrey darkkhaki darkmagenta darkolivegreen darkorange
  darkorchid darkred darksalmon darkseagreen darkslateblue darkslategray darkslategrey darkturquoise
  darkviolet deeppink deepskyblue dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia
  gainsboro ghostwhite gold goldenrod gray grey green greenyellow honeydew hotpink indianred indigo
  ivory khaki lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral lightcyan
  lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen lightskyblue
  lightslategray lightslategrey lightsteelblue lightyellow lime limegreen linen magenta maroon
  mediumaquamarine mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue
  mediumspringgreen mediumturquoise mediumvioletred midnightblue mintcream mistyrose moccasin
  navajowhite navy oldlace olive olivedrab orange orangered orchid palegoldenrod palegreen
  paleturquoise palevioletred papayawhip peachpuff peru pink plum powderblue purple red rosybrown
  royalblue saddlebrown salmon sandybrown seagreen seashell sienna silver skyblue slateblue slategray
  slategrey snow springgreen steelblue tan teal thistle tomato turquoise violet wheat white whitesmoke
  yellow yellowgreen)
list(JOIN SHEET_NAMES "|" names)
set(KINDS
  "hex text|#${h}${h}${h}(${h}${h}${h}(${h}${h})?)?([^0-9A-Za-z_]|$)"
  "QColor of numbers|QColor *[A-Za-z_]* *[({=] *(0[xX]|[0-9])"
  "QColor of numbers|0[xX]${h}${h}, *0[xX]${h}${h}, *0[xX]${h}${h}"
  "QColor of numbers|QColor::from[A-Za-z0-9]+ *\\( *(0[xX]|[0-9])"
  "QColor of a name|QColor(::fromString)? *[A-Za-z_]* *[({=] *(Q[A-Za-z0-9]*String[A-Za-z0-9]* *[({] *)?(u8|u|L)?\""
  "QColor set by hand|\\.set(Rgb|Rgba|RgbF|Rgba64|Hsl|HslF|Hsv|HsvF|Cmyk|CmykF|NamedColor|Red|Green|Blue|RedF|GreenF|BlueF) *\\("
  "qRgb|qRgba?(64)? *\\("
  "QRgb of a number|QRgb(a64)? *[A-Za-z_]* *[({=] *(0[xX]${h}+|[0-9]+)[uUlL]* *([)},]|@semi@|$)"
  "hex number|0[xX]${h}${h}${h}${h}${h}${h}(${h}${h})?[uUlL]*([^0-9A-Za-z_]|$)"
  "brace list of numbers|(=|return|[({,]) *\\{ *[0-9]+ *, *[0-9]+ *, *[0-9]+ *(, *[0-9]+ *)?\\}"
  "style sheet rgb|rgba? *\\( *[0-9]"
  "style sheet hsl|hs[lv]a? *\\( *[0-9]"
  "style sheet name|(color|background[-a-z]*|border[-a-z]*|outline[-a-z]*) *: *[^@semi@\"{}]*[^a-z-](${names})([^a-z-]|$)"
  "named Qt colour|Qt::(white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|darkRed|darkGreen|darkBlue|darkCyan|darkMagenta|darkYellow|color0|color1)([^A-Za-z0-9_]|$)"
  "named Qt colour|QColorConstants::"
  "named Qt colour|Qt::GlobalColor *(\\(|\\{|> *\\()")
# Margins, points, sizes and lists are written as brace lists of numbers too.
set(NOT_A_COLOUR_LIST "(Margins|QPoint|QSize|QRect|QLine|QList|QVector|std::array|std::vector)[^@semi@]*\\{")
string(REPLACE "@semi@" ";" NOT_A_COLOUR_LIST "${NOT_A_COLOUR_LIST}")

# A kind's name and pattern; a list cannot hold a semicolon, the patterns write it as @semi@.
function(kind_parts kind)
  string(FIND "${kind}" "|" bar)
  string(SUBSTRING "${kind}" 0 ${bar} name)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${kind}" ${from} -1 pattern)
  string(REPLACE "@semi@" ";" pattern "${pattern}")
  set(kind_name "${name}" PARENT_SCOPE)
  set(kind_pattern "${pattern}" PARENT_SCOPE)
endfunction()

# Whether text holds a line of kind: the style sheet names in lower case, a brace list only where
# it is not a margin, a point, a size or a list.
function(kind_matches kind text out)
  kind_parts("${kind}")
  if(kind_name STREQUAL "style sheet name")
    string(TOLOWER "${text}" text)
  endif()
  set(hit OFF)
  if(text MATCHES "${kind_pattern}")
    set(hit ON)
    if(kind_name STREQUAL "brace list of numbers" AND text MATCHES "${NOT_A_COLOUR_LIST}")
      set(hit OFF)
    endif()
  endif()
  set(${out} ${hit} PARENT_SCOPE)
  set(kind_name "${kind_name}" PARENT_SCOPE)
endfunction()

set(found 0)
foreach(room ${ROOMS})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
  foreach(file ${files})
    # The whole file first: the kinds it may hold are read line by line, most files hold none.
    file(READ "${SOURCE_DIR}/${file}" content)
    set(suspects)
    foreach(kind IN LISTS KINDS)
      kind_matches("${kind}" "${content}" hit)
      if(hit)
        list(APPEND suspects "${kind}")
      endif()
    endforeach()
    if(NOT suspects)
      continue()
    endif()
    # Split by hand, so that a semicolon or a bracket in a line keeps the line whole.
    string(REPLACE ";" "@semi@" content "${content}")
    string(REPLACE "[" "@open@" content "${content}")
    string(REPLACE "]" "@close@" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REPLACE "@semi@" ";" line "${line}")
      string(REPLACE "@open@" "[" line "${line}")
      string(REPLACE "@close@" "]" line "${line}")
      # Comments may name colours.
      if(line MATCHES "^[ \t]*(//|\\*|/\\*)")
        continue()
      endif()
      foreach(kind IN LISTS suspects)
        kind_matches("${kind}" "${line}" hit)
        if(hit)
          string(STRIP "${line}" shown)
          message("${file}:${number}: ${kind_name}: ${shown}")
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
