# Fails when a file other than the one reader (core/utils/stored_picture) decodes a picture file
# itself: a QImageReader, a QImage, QPixmap or QIcon made from a path or a name, or a picture made
# from bytes. Qt picks the decoder by the file's name and content, SVG among them, which draws
# other files into the picture; the reader names the raster decoder from the first bytes and
# refuses a picture larger than a photo or a logo.
#   cmake -DSOURCE_DIR=<src folder> -P check_picture_reads.cmake
set(READER core/utils/stored_picture.cpp)
set(name "[A-Za-z_][A-Za-z_0-9.]*")
set(KINDS
  "QImageReader|QImageReader"
  "picture from a file|Q(Image|Pixmap|Icon)( +[A-Za-z_][A-Za-z_0-9]*)? *[({] *(\"|QString|QLatin1String|(${name})?([Pp]ath|[Ff]ile|[Nn]ame)[A-Za-z_0-9]*(\\(\\))? *[,)}])"
  "picture from bytes|(loadFromData *\\(|Q(Image|Pixmap)::fromData *\\()")
set(found 0)
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file ${files})
  # The build's own tools read the icons of the source tree, never a file of the shop.
  if(file STREQUAL READER OR file MATCHES "^tools/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Comments may name them.
    if(line MATCHES "^[ \t]*(//|\\*|/\\*)")
      continue()
    endif()
    foreach(kind IN LISTS KINDS)
      string(FIND "${kind}" "|" bar)
      string(SUBSTRING "${kind}" 0 ${bar} what)
      math(EXPR from "${bar} + 1")
      string(SUBSTRING "${kind}" ${from} -1 pattern)
      if(line MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        message("${file}:${number}: ${what}: ${shown}")
        math(EXPR found "${found} + 1")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} lines read a picture file outside ${READER}")
endif()
message(STATUS "every picture file is read by ${READER}")
