#pragma once

// What one source file adds to the unit it is compiled in beyond its declarations: the names it
// defines with internal linkage (in an anonymous namespace, or static at namespace scope), the
// using-directives and using-declarations it makes outside any function or class, and the macros
// it defines and leaves defined. The files of a folder are compiled a few at a time as one unit,
// so a later file of the batch sees all of them: a helper of the same name joins the earlier
// file's overloads (or a header's functions) and the better match wins silently, and a using or a
// macro changes what the later files' names refer to.
//
// A reader of tokens, not a compiler: comments and literals are skipped, preprocessor lines are
// read only for the macros they define and undefine and the files they include in quotes,
// function and class bodies are stepped over, and each declaration at namespace scope is read for
// the one name it declares. Operators and macro invocations (names in capitals) are not counted;
// a function is told from a variable by what its parentheses hold (parameters, not values).

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct FileScopeNames {
    struct Directive {
        int line = 0;
        std::string text; // "using namespace DetailWidgets"
    };
    struct Macro {
        int line = 0;
        std::string name;
    };
    std::set<std::string> internalNames;
    // Those of internalNames that name functions.
    std::set<std::string> internalFunctions;
    // Functions declared or defined at namespace scope, whatever their linkage: what a header
    // offers the files that include it.
    std::set<std::string> functions;
    std::vector<Directive> usingDirectives;
    std::vector<Directive> usingDeclarations; // "using std::swap"
    std::vector<Macro> macrosLeftDefined; // #define without a later #undef
    std::vector<std::string> includes; // the files of #include "...", as written
};

FileScopeNames scanFileScopeNames(std::string_view source);
