# Runs check_brand_colour.cmake over a tree with the blue asked of the theme, and over one tree
# for each way of writing it by hand: that one must be refused.
#   cmake -DCHECK=<check_brand_colour.cmake> -DWORK_DIR=<scratch folder> -P check_brand_colour_faults.cmake
function(run_check tree out_status out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/clean/screens/home/tile.cpp "painter.setPen(AppTheme::active().accents.brand)\n")
file(WRITE ${WORK_DIR}/clean/core/theme/app_theme.cpp "a.brand = QColor(\"#1565C0\")\n")
file(WRITE ${WORK_DIR}/clean/documents/invoice_page.cpp "const QColor blue(0x15, 0x65, 0xC0)\n")
run_check(${WORK_DIR}/clean status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check refused the blue asked of the theme, or written in the theme or a document:\n${output}")
endif()

set(FORMS
  "bar->setStyleSheet(\"background: #1565c0\")"
  "const QColor blue(0x15, 0x65, 0xC0)"
  "label->setStyleSheet(\"color: rgb(21, 101, 192)\")"
  "painter.setPen(QColor(0x1565C0))"
  "const QColor blue = QColor::fromRgba(0xFF1565C0u)")
set(number 0)
foreach(form IN LISTS FORMS)
  math(EXPR number "${number} + 1")
  file(WRITE ${WORK_DIR}/form${number}/platform/frame.cpp "${form}\n")
  run_check(${WORK_DIR}/form${number} status output)
  if(status EQUAL 0)
    message(FATAL_ERROR "the check passed the brand blue written as ${form}")
  endif()
endforeach()
