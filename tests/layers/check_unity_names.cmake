# Runs kestova-unity-names over a small tree with one fault of each kind the check looks for
# across a batch, beside the same names where no batch shares them, and reads what it reports.
#   cmake -DTOOL=<kestova-unity-names> -DWORK_DIR=<scratch folder> -P check_unity_names.cmake
set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/src/core/utils/shown_text.h "#pragma once\nQString shownText(const QString& text, qsizetype limit);\n")
# Includes the header, so the helper of its batch-mate joins its overloads.
file(WRITE ${tree}/src/screens/amc/amc_list.cpp "#include \"core/utils/shown_text.h\"\nQString a() { return shownText({}, 3); }\n")
file(WRITE ${tree}/src/screens/amc/amc_model.cpp
     "namespace {\nQString shownText(const Contract& c) { return c.name; }\n}\n#define ROWS 3\n#define COLUMNS 2\n#undef COLUMNS\n")
# The same helper and macro where no file of the batch includes the header, or none is batched.
file(WRITE ${tree}/src/rules/tally.cpp "namespace {\nQString shownText(int n) { return {}; }\n}\n")
file(WRITE ${tree}/src/data/models/row.cpp "#define ROWS 3\n")
file(WRITE ${tree}/src/screens/amc/amc_look.h "#pragma once\nnamespace Amc {\nusing Money::format;\n}\n")

execute_process(COMMAND ${TOOL} --except data/models ${tree}/src OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE status)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with faults")
endif()
set(expected
  "screens/amc/amc_model.cpp: 'shownText' of internal linkage joins the overloads of 'shownText' from"
  "screens/amc/amc_model.cpp:4: #define ROWS without an #undef"
  "screens/amc/amc_look.h:3: using Money::format at file scope"
  "3 file-scope names")
foreach(line ${expected})
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "not reported: ${line}")
  endif()
endforeach()
foreach(line "rules/tally.cpp" "data/models/row.cpp" "COLUMNS")
  string(FIND "${output}" "${line}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "reported without a fault: ${line}")
  endif()
endforeach()
