# Runs check_layers.cmake over small trees: one where a screens area reaches into another's
# parts, includes by a relative path, names the tests' way below the doors or runs SQL outside
# data/, and one where the areas meet only through routes, the shared kit and their own folders
# and SQL stays in data/.
#   cmake -DCHECK=<check_layers.cmake> -DWORK_DIR=<scratch folder> -P check_layer_faults.cmake
function(run_check tree out_status out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(open ${WORK_DIR}/open)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${open}/screens/home/home_screen.cpp
     "#include \"screens/home/home_cart.h\"\n#include \"ui/kit/busy_button.h\"\n#include \"screens/common/product_list.h\"\n"
     "#include \"screens/inventory/inventory_screen.h\"\n#include \"screens/quotations/quotations_route.h\"\n")
file(WRITE ${open}/screens/splash/splash_screen.cpp "#include \"screens/main_shell/main_shell.h\"\n")
file(WRITE ${open}/screens/common/refund_host.cpp "#include \"screens/transactions/refund_screen.h\"\n")
file(WRITE ${open}/app.h "")
file(WRITE ${open}/main.cpp "#include \"app.h\"\n")
file(WRITE ${open}/services/cloud/sign_in.cpp "#include \"sign_in.moc\"\n")
file(WRITE ${open}/providers/provider_scope.h "class P {\n    friend struct ScopeInternals;\n};\n")
file(WRITE ${open}/data/database/restored_schema.cpp
     "#include <QSqlQuery>\n#include \"data/database/sql.h\"\nvoid f(QSqlDatabase& db) { Sql::exec(db, QStringLiteral(\"BEGIN EXCLUSIVE\")); }\n")
file(WRITE ${open}/services/backup/backup_restore.cpp
     "#include \"data/database/restored_schema.h\"\n// Back to the rollback journal, which folds the log in.\nvoid g() { RestoredSchema::upgrade(db, 3); }\n")
run_check(${open} status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check refused includes of routes and of the kit:\n${output}")
endif()

set(closed ${WORK_DIR}/closed)
file(WRITE ${closed}/screens/amc/amc_screen.cpp "#include \"screens/staff/staff_look.h\"\n")
file(WRITE ${closed}/screens/common/party_page.cpp "#include \"screens/invoices/invoice_style.h\"\n")
file(WRITE ${closed}/screens/suppliers/suppliers_screen.cpp "#include \"screens/suppliers/purchase_line_editor.h\"\n")
file(WRITE ${closed}/screens/staff/staff_screen.cpp "#include \"data/repositories/staff_repository.h\"\n")
file(WRITE ${closed}/screens/home/home_screen.cpp "void f(S& s) { s.productRepository().getAllProducts(); }\n")
file(WRITE ${closed}/screens/home/counter_sale.cpp "#include \"../common/product_list.h\"\n#include \"home_cart.h\"\n")
file(WRITE ${closed}/providers/catalogue.cpp "#include \"./provider_scope.h\"\n")
file(WRITE ${closed}/screens/inventory/inventory_screen.cpp "struct ScopeInternals { };\n")
file(WRITE ${closed}/services/backup/backup_restore.cpp
     "#include \"data/database/sql.h\"\nvoid f(QSqlDatabase& db) { Sql::exec(db, QStringLiteral(\"BEGIN EXCLUSIVE\")); }\n"
     "void g(QSqlDatabase& db) { run(db, \"PRAGMA journal_mode = DELETE\"); }\n")
run_check(${closed} status output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed an area that includes another's parts")
endif()
# The summary is wrapped where CMake breaks a long message.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
foreach(line "screens/amc/amc_screen.cpp (screens/amc) includes screens/staff/staff_look.h"
             "screens/common/party_page.cpp (screens/common) includes screens/invoices/invoice_style.h"
             "2 from a screens area into"
             "screens/staff/staff_screen.cpp reaches a repository: #include \"data/repositories/staff_repository.h\""
             "screens/home/home_screen.cpp reaches a repository:"
             "2 lines of the widget rooms reach a repository"
             "screens/home/counter_sale.cpp includes \"../common/product_list.h\", a path that is not from src/"
             "screens/home/counter_sale.cpp includes \"home_cart.h\", a path that is not from src/"
             "providers/catalogue.cpp includes \"./provider_scope.h\", a path that is not from src/"
             "3 includes name their file by a path not from src/"
             "screens/inventory/inventory_screen.cpp names the tests' way below the doors"
             "1 lines name the tests' way below the doors"
             "services/backup/backup_restore.cpp runs SQL outside data/: #include \"data/database/sql.h\""
             "services/backup/backup_restore.cpp runs SQL outside data/: void g(QSqlDatabase& db) { run(db, \"PRAGMA"
             "3 lines outside data/ run SQL")
  string(FIND "${flat}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "not reported: ${line}")
  endif()
endforeach()
