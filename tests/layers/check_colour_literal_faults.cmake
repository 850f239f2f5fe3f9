# Runs check_colour_literals.cmake over two small trees: one whose widgets ask the theme for every
# colour, and one with a widget line for each way of writing a colour by hand.
#   cmake -DCHECK=<check_colour_literals.cmake> -DWORK_DIR=<scratch folder> -P check_colour_literal_faults.cmake
function(run_check tree out_status out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(clean ${WORK_DIR}/clean)
file(WRITE ${clean}/screens/scanner/scanner.cpp
     "#include \"core/theme/app_theme.h\"\n#define FACADE 1\n"
     "bar->setStyleSheet(QStringLiteral(\"#scannerTopBar { background: %1; border: none; }\").arg(AppTheme::css(a.scannerBar)));\n"
     "painter.fillRect(rect(), Qt::transparent);\npainter.setPen(QPen(a.onAccent, 2, Qt::SolidLine, Qt::RoundCap));\n"
     "// white on the blue, #FFFFFF\n")
file(WRITE ${clean}/core/theme/app_theme.cpp "a.onAccent = QColor(\"#FFFFFF\");\na.black = QColor(0, 0, 0);\n")
file(WRITE ${clean}/documents/invoice_page.cpp "const QColor ink(0x21, 0x21, 0x21);\npainter.setPen(Qt::black);\n")
run_check(${clean} status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check refused colours asked of the theme, or written in the theme or a document:\n${output}")
endif()

set(faulty ${WORK_DIR}/faulty)
file(WRITE ${faulty}/screens/home/banner.cpp
     "banner->setStyleSheet(\"QFrame { background: #FFF8E1; }\");\n"
     "const QColor fill = enabled ? pale : QColor(0xEE, 0xEE, 0xEE);\n"
     "const QColor red(0xFFB00020);\n"
     "QColor text(a.green), fill(0xE8, 0xF5, 0xE9);\n"
     "track = QColor(255, 255, 255, 61);\n"
     "painter.setBrush(qRgba(0, 0, 0, 40));\n"
     "label->setStyleSheet(\"color: rgba(255, 255, 255, 179);\");\n"
     "button->setStyleSheet(\"QPushButton { color: white; }\");\n"
     "painter.setPen(done ? QColor(Qt::gray) : ink);\n")
file(WRITE ${faulty}/core/ui/notice.cpp "setStyleSheet(\"QLabel { color: #8d6e00; border: 1px solid grey; }\");\n"
     "button->setIcon(icon(QStringLiteral(\"add\"), Qt::white));\n")
run_check(${faulty} status output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed widgets that write their own colours")
endif()
foreach(line "screens/home/banner.cpp:1: hex text"
             "screens/home/banner.cpp:2: QColor of numbers"
             "screens/home/banner.cpp:3: QColor of numbers"
             "screens/home/banner.cpp:4: QColor of numbers"
             "screens/home/banner.cpp:5: QColor of numbers"
             "screens/home/banner.cpp:6: qRgb"
             "screens/home/banner.cpp:7: style sheet rgb"
             "screens/home/banner.cpp:8: style sheet name"
             "screens/home/banner.cpp:9: named Qt colour"
             "core/ui/notice.cpp:1: hex text"
             "core/ui/notice.cpp:2: named Qt colour"
             "11 lines of the widgets write a colour")
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "not reported: ${line}")
  endif()
endforeach()
