// Fails when the files compiled together could change each other's meaning: a name of internal
// linkage (anonymous namespace, or static at namespace scope) defined in two source files of one
// batch, or a using-directive outside any function or class in a source file or header.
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

    int faults = 0;
    std::size_t files = 0;
    for (const Root& root : roots) {
        if (!fs::is_directory(root.path)) {
            std::cerr << "no folder at " << root.path << "\n";
            return 2;
        }
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(root.path))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());

        // name -> the files of one batch folder that define it
        std::map<std::string, std::map<std::string, std::vector<std::string>>> definedIn;
        for (const fs::path& path : paths) {
            ++files;
            const std::string relative = path.lexically_relative(root.path).generic_string();
            const FileScopeNames found = scanFileScopeNames(readAll(path));
            for (const FileScopeNames::Directive& directive : found.usingDirectives) {
                std::cout << root.path.generic_string() << "/" << relative << ":" << directive.line << ": "
                          << directive.text << " at file scope reaches every file after it in its batch\n";
                ++faults;
            }
            if (path.extension() != ".cpp")
                continue;
            std::string folder = path.parent_path().lexically_relative(root.path).generic_string();
            if (std::find(except.begin(), except.end(), folder) != except.end())
                continue;
            if (root.byTarget)
                folder = folder.substr(0, folder.find('/'));
            for (const std::string& name : found.internalNames)
                definedIn[folder][name].push_back(relative);
        }
        for (const auto& [folder, names] : definedIn) {
            for (const auto& [name, where] : names) {
                if (where.size() < 2)
                    continue;
                std::cout << root.path.generic_string() << "/" << folder << ": '" << name << "' is defined in";
                for (const std::string& file : where)
                    std::cout << " " << file;
                std::cout << "\n";
                ++faults;
            }
        }
    }
    if (faults > 0) {
        std::cout << faults << " file-scope names or using-directives would reach other files of their batch\n";
        return 1;
    }
    std::cout << files << " files, no file-scope name twice in a batch folder and no file-scope using-directive\n";
    return 0;
}
