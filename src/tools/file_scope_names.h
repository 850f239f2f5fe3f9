#pragma once

// What one source file adds to the unit it is compiled in beyond its declarations: the names it
// defines with internal linkage (in an anonymous namespace, or static at namespace scope) and the
// using-directives it makes outside any function or class. The files of a folder are compiled a
// few at a time as one unit, so a later file of the batch sees both: a helper of the same name
// joins the earlier file's overloads and the better match wins silently, and a using-directive
// changes what the later files' names refer to.
//
// A reader of tokens, not a compiler: comments, literals and preprocessor lines are skipped,
// function and class bodies are stepped over, and each declaration at namespace scope is read for
// the one name it declares. Operators and macro invocations (names in capitals) are not counted.

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct FileScopeNames {
    struct Directive {
        int line = 0;
        std::string text; // "using namespace DetailWidgets"
    };
    std::set<std::string> internalNames;
    std::vector<Directive> usingDirectives;
};

FileScopeNames scanFileScopeNames(std::string_view source);
