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
# What the widgets do with the theme's colours: read a role, blend two, veil one, read a stored one.
file(WRITE ${clean}/core/ui/legitimate.cpp
     "label->setStyleSheet(QStringLiteral(\"QLabel { color: %1; font: bold; border: 1px solid %2; }\").arg(theme.primaryInk.name(), theme.divider.name()));\n"
     "badge = DetailWidgets::pill(text, ink, fill, QColor(), parent);\n"
     "return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF(), top.blueF());\n"
     "veil.setAlphaF(0.12f);\n"
     "static const QRegularExpression pattern(QStringLiteral(\"^#([0-9A-Fa-f]{6})$\"));\n"
     "return QColor::fromString(text);\n"
     "QList<int> choices{7, 14, 30, 60, 90};\n"
     "layout->setContentsMargins({16, 8, 16, 8});\n"
     "const QMargins pad = {16, 8, 16, 8};\n"
     "const int mask = 0xFFFF;\n"
     "shadow.setColorAt(1, QColor(Qt::transparent));\n")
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

# One line for each other way of writing a colour: each must be refused, under its kind. A list
# holds no semicolon, so the lines end without one.
set(FORMS
  "QColor of a name|const QColor ink(\"navy\")"
  "QColor of a name|QColor ink = QColor(QStringLiteral(\"teal\"))"
  "QColor of a name|painter.setPen(QColor::fromString(u\"tomato\"))"
  "QColor of a name|const QColor fill = \"salmon\""
  "named Qt colour|painter.setPen(QColorConstants::Svg::red)"
  "named Qt colour|painter.setBrush(QColorConstants::Red)"
  "named Qt colour|painter.setPen(QColor(Qt::GlobalColor(7)))"
  "named Qt colour|painter.setPen(static_cast<Qt::GlobalColor>(7))"
  "style sheet name|label->setStyleSheet(\"QLabel { color: teal }\")"
  "style sheet name|label->setStyleSheet(\"QLabel { background-color: Navy }\")"
  "style sheet name|frame->setStyleSheet(\"QFrame { border: 2px dashed tomato }\")"
  "style sheet name|bar->setStyleSheet(\"QFrame { background: qlineargradient(x1: 0, x2: 1, stop: 0 midnightblue, stop: 1 %1) }\")"
  "style sheet hsl|frame->setStyleSheet(\"QFrame { background: hsl(120, 100%, 25%) }\")"
  "style sheet hsl|label->setStyleSheet(\"color: hsva(0, 255, 255, 128)\")"
  "QColor set by hand|fill.setRgb(255, 0, 0)"
  "QColor set by hand|fill.setNamedColor(\"navy\")"
  "QColor set by hand|ink.setHsl(0, 255, 128)"
  "QColor set by hand|ink.setRed(200)"
  "QRgb of a number|painter.setPen(QColor(QRgb(0xFF0000)))"
  "QRgb of a number|const QRgb ink = 16711680"
  "hex number|pen.setColor(0xFF0000)"
  "hex number|painter.setPen(QPen(0xFFB00020u, 2))"
  "brace list of numbers|fill = {255, 0, 0}"
  "brace list of numbers|return {255, 0, 0, 40}"
  "brace list of numbers|painter.setBrush(QBrush({255, 0, 0}))"
  "qRgb|painter.setPen(QColor(qRgba64(65535, 0, 0, 65535)))")
set(forms_text "")
foreach(form IN LISTS FORMS)
  string(FIND "${form}" "|" bar)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${form}" ${from} -1 snippet)
  string(APPEND forms_text "${snippet}\n")
endforeach()
file(WRITE ${WORK_DIR}/forms/screens/forms/forms.cpp "${forms_text}")
run_check(${WORK_DIR}/forms status output)
set(number 0)
foreach(form IN LISTS FORMS)
  math(EXPR number "${number} + 1")
  string(FIND "${form}" "|" bar)
  string(SUBSTRING "${form}" 0 ${bar} kind)
  string(FIND "${output}" "screens/forms/forms.cpp:${number}: ${kind}:" at)
  if(at LESS 0)
    message(FATAL_ERROR "not refused as ${kind}: ${form}\n${output}")
  endif()
endforeach()
