# Runs check_picture_reads.cmake over two small trees: one that reads every picture through the
# one reader, and one with a line for each way of decoding a picture file elsewhere.
#   cmake -DCHECK=<check_picture_reads.cmake> -DWORK_DIR=<scratch folder> -P check_picture_read_faults.cmake
function(run_check tree out_status out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(clean ${WORK_DIR}/clean)
file(WRITE ${clean}/core/utils/stored_picture.cpp
     "#include <QImageReader>\nQImageReader reader;\nreader.setDevice(&file);\n")
file(WRITE ${clean}/screens/staff/staff_avatar.cpp
     "// not QPixmap(path): the reader decodes it\nphoto = StoredPicture::read(path, cover);\n"
     "QPixmap result(pixels);\nQImage flat(image.size(), QImage::Format_RGB32);\nQPixmap(size * ratio);\n"
     "logo = QPixmap::fromImage(image);\n")
file(WRITE ${clean}/tools/icon_sizes.cpp "const QImage source(QString::fromLocal8Bit(argv[1]));\n")
run_check(${clean} status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check refused pictures read through the reader, or made from sizes and images:\n${output}")
endif()

set(faulty ${WORK_DIR}/faulty)
file(WRITE ${faulty}/screens/settings/logo_avatar.cpp
     "#include <QImageReader>\n"
     "picture = OwnFiles::isInside(path) ? QPixmap(path) : QPixmap();\n"
     "photo = QImage(profile.logoPath);\n"
     "const QPixmap source(options.iconPath);\n"
     "QImage shown{QStringLiteral(\"images/a.png\")};\n"
     "button->setIcon(QIcon(fileName));\n"
     "image.loadFromData(bytes);\n"
     "const QImage decoded = QImage::fromData(bytes, \"PNG\");\n")
file(WRITE ${faulty}/pdf/pdf_blocks.cpp "QImageReader reader(path);\n")
run_check(${faulty} status output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed pictures decoded outside the reader")
endif()
foreach(line "screens/settings/logo_avatar.cpp:1: QImageReader"
             "screens/settings/logo_avatar.cpp:2: picture from a file"
             "screens/settings/logo_avatar.cpp:3: picture from a file"
             "screens/settings/logo_avatar.cpp:4: picture from a file"
             "screens/settings/logo_avatar.cpp:5: picture from a file"
             "screens/settings/logo_avatar.cpp:6: picture from a file"
             "screens/settings/logo_avatar.cpp:7: picture from bytes"
             "screens/settings/logo_avatar.cpp:8: picture from bytes"
             "pdf/pdf_blocks.cpp:1: QImageReader"
             "9 lines read a picture file")
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "not reported: ${line}")
  endif()
endforeach()
