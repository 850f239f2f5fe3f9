// Fails when the files compiled together could change each other's meaning: a name of internal
// linkage (anonymous namespace, or static at namespace scope) defined in two source files of one
// batch, such a function named as a function a header of the project declares (it would join that
// function's overloads in the files after it), a using-directive or using-declaration outside any
// function or class in a source file or header, or a macro a source file leaves defined.
//   kestova-unity-names [--except <folder>]... [--target-folders <root>]... <root>...
// The files of each folder under a plain root compile in batches of their folder; under a root
// given with --target-folders each folder directly beneath it is one program, batched across its
// subfolders. Folders named by --except (paths relative to their root) compile file by file.
#include "tools/file_scope_names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Root {
    fs::path path;
    bool byTarget = false;
};

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Root> roots;
    std::vector<std::string> except;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--except" && i + 1 < argc)
            except.push_back(argv[++i]);
        else if (arg == "--target-folders" && i + 1 < argc)
            roots.push_back({argv[++i], true});
        else
            roots.push_back({arg, false});
    }
    if (roots.empty()) {
        std::cerr << "usage: kestova-unity-names [--except <folder>]... [--target-folders <root>]... <root>...\n";
        return 2;
    }

    for (const Root& root : roots) {
        if (!fs::is_directory(root.path)) {
            std::cerr << "no folder at " << root.path << "\n";
            return 2;
        }
    }
    // Every file of every root, read once: a test program's files include the program's headers,
    // found as the build finds them, beside the including file or under a root.
    std::map<fs::path, FileScopeNames> scanned;
    std::vector<std::vector<fs::path>> rootFiles;
    for (const Root& root : roots) {
        auto& paths = rootFiles.emplace_back();
        for (const auto& entry : fs::recursive_directory_iterator(root.path))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                paths.push_back(entry.path().lexically_normal());
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths)
            scanned.emplace(path, scanFileScopeNames(readAll(path)));
    }
    auto resolve = [&](const fs::path& from, const std::string& include) -> const fs::path* {
        std::vector<fs::path> places = {from.parent_path()};
        for (const Root& root : roots)
            places.push_back(root.path);
        for (const fs::path& place : places) {
            const auto found = scanned.find((place / include).lexically_normal());
            if (found != scanned.end())
                return &found->first;
        }
        return nullptr;
    };
    // The project's headers a file includes, and those they include.
    auto headersOf = [&](const fs::path& file, std::set<const fs::path*>& headers) {
        std::vector<const fs::path*> pending = {&scanned.find(file)->first};
        while (!pending.empty()) {
            const fs::path* next = pending.back();
            pending.pop_back();
            for (const std::string& include : scanned.at(*next).includes)
                if (const fs::path* header = resolve(*next, include); header && headers.insert(header).second)
                    pending.push_back(header);
        }
    };

    int faults = 0;
    std::size_t files = 0;
    for (std::size_t r = 0; r < roots.size(); ++r) {
        const Root& root = roots[r];
        // batch folder -> its source files, and the headers any of them includes
        std::map<std::string, std::vector<fs::path>> batchFolders;
        for (const fs::path& path : rootFiles[r]) {
            ++files;
            const FileScopeNames& found = scanned.at(path);
            const std::string where = path.generic_string() + ":";
            for (const auto* usings : {&found.usingDirectives, &found.usingDeclarations}) {
                for (const FileScopeNames::Directive& directive : *usings) {
                    std::cout << where << directive.line << ": " << directive.text
                              << " at file scope reaches every file after it in its batch\n";
                    ++faults;
                }
            }
            if (path.extension() != ".cpp")
                continue;
            std::string folder = path.parent_path().lexically_relative(root.path).generic_string();
            if (std::find(except.begin(), except.end(), folder) != except.end())
                continue;
            if (root.byTarget)
                folder = folder.substr(0, folder.find('/'));
            for (const FileScopeNames::Macro& macro : found.macrosLeftDefined) {
                std::cout << where << macro.line << ": #define " << macro.name
                          << " without an #undef at the end of the file reaches every file after it in its batch\n";
                ++faults;
            }
            batchFolders[folder].push_back(path);
        }
        for (const auto& [folder, sources] : batchFolders) {
            std::set<const fs::path*> headers;
            std::map<std::string, std::vector<std::string>> definedIn;
            for (const fs::path& source : sources) {
                headersOf(source, headers);
                for (const std::string& name : scanned.at(source).internalNames)
                    definedIn[name].push_back(source.lexically_relative(root.path).generic_string());
            }
            for (const auto& [name, where] : definedIn) {
                if (where.size() < 2)
                    continue;
                std::cout << root.path.generic_string() << "/" << folder << ": '" << name << "' is defined in";
                for (const std::string& file : where)
                    std::cout << " " << file;
                std::cout << "\n";
                ++faults;
            }
            // A helper named as a function of a header the batch includes joins that function's
            // overloads in the files of the batch after it.
            for (const fs::path& source : sources) {
                for (const std::string& name : scanned.at(source).internalFunctions) {
                    for (const fs::path* header : headers) {
                        if (scanned.at(*header).functions.count(name) == 0)
                            continue;
                        std::cout << source.generic_string() << ": '" << name << "' of internal linkage joins the overloads of '"
                                  << name << "' from " << header->generic_string() << " in the files after it in its batch\n";
                        ++faults;
                        break;
                    }
                }
            }
        }
    }
    if (faults > 0) {
        std::cout << faults << " file-scope names, usings or macros would reach other files of their batch\n";
        return 1;
    }
    std::cout << files << " files, no file-scope name twice in a batch folder or named as a header's function, "
                 "no file-scope using and no macro left defined\n";
    return 0;
}
