/*
 * Tests scanFileScopeNames, which reads a C++ source text and reports what the file adds at file
 * scope for the files after it. It reports names kept internal by an anonymous namespace or a
 * namespace-scope static, and using-directives and using-declarations outside functions with their
 * lines and texts. It also reports macros still defined at the end, declared free functions and
 * quoted includes. A table of small sources drives the first test, which compares internal names
 * and directive lines; the later tests each scan one source and check the remaining fields.
 */
#include "tools/file_scope_names.h"

#include <gtest/gtest.h>

namespace {

// One table case: a label for failure traces, the source to scan, the exact set of internal names
// expected, and the expected directive lines.
struct Case {
    const char* what;
    const char* source;
    std::set<std::string> names;
    // Lines count from 1 at the start of the source, and they are compared as a vector, so order
    // matters.
    std::vector<int> directiveLines;
};

// A forward declaration such as struct Later adds nothing, while a declared but undefined function
// such as after() still counts. Texts in quotes, raw strings, character literals, digit separators
// and comments never open or close a namespace. The last case reports the directive at file scope
// and the one inside namespace Report, but neither the using-declaration of swap nor the directive
// in f's body.
const Case cases[] = {
    {"two files' helpers that differ only in their parameter types are each found",
     "#include <QString>\n"
     "namespace {\n"
     "bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }\n"
     "}\n"
     "bool searchShowsAll(const QString& query) { return isBlank(query); }\n",
     {"isBlank"}, {}},
    {"static at namespace scope counts, a class's static member and an external function do not",
     "static int counter = 0;\n"
     "static QString label(int n) { return QString::number(n); }\n"
     "class Row { static int count(); };\n"
     "int Row::count() { return counter; }\n"
     "namespace Text { QString trimmed(const QString& s) { return s; } }\n",
     {"counter", "label"}, {}},
    {"variables, constants, arrays and types of an anonymous namespace",
     "namespace {\n"
     "const QColor red(0xC6, 0x28, 0x28);\n"
     "constexpr int kRows = 3;\n"
     "const char* const names[] = {\"a\", \"b\"};\n"
     "int seen{0};\n"
     "struct Cell { int x; };\n"
     "enum class Kind : int { a, b };\n"
     "using Rows = QList<Cell>;\n"
     "struct Later;\n"
     "}\n",
     {"red", "kRows", "names", "seen", "Cell", "Kind", "Rows"}, {}},
    {"lambdas, templates with defaults and default arguments end where they end",
     "namespace {\n"
     "const auto twice = [](int x) { return 2 * x; };\n"
     "template <typename T, int N = 3> T clampTo(T v, int limit = N) { return v < limit ? v : limit; }\n"
     "QString padded(const QString& s = {}) { return s; }\n"
     "int after();\n"
     "}\n",
     {"twice", "clampTo", "padded", "after"}, {}},
    {"operators, out-of-line members and macros name nothing, and a macro's line hides nothing after it",
     "namespace {\n"
     "struct Money { int paise; };\n"
     "bool operator==(Money a, Money b) { return a.paise == b.paise; }\n"
     "Q_DECLARE_METATYPE(Money)\n"
     "QString shown(Money m) { return QString::number(m.paise); }\n"
     "class Sheet { Sheet(int rows); int rows_, cols_; };\n"
     "Sheet::Sheet(int rows) : rows_{rows}, cols_(2) { build(); }\n"
     "}\n",
     {"Money", "shown", "Sheet"}, {}},
    {"comments, texts and raw texts with braces and keywords do not open or close anything",
     "// namespace {\n"
     "/* } namespace { */\n"
     "namespace {\n"
     "const char* text = \"}{ namespace { static int fake;\";\n"
     "const char* raw = R\"x(\" } static int rawFake; {)x\";\n"
     "const char quote = '}';\n"
     "const int big = 1'000'000;\n"
     "int last() { return big; }\n"
     "}\n",
     {"text", "raw", "quote", "big", "last"}, {}},
    {"a using-directive outside a function is reported by line, inside one it is not",
     "#include \"x.h\"\n"
     "using namespace DetailWidgets;\n"
     "namespace Report {\n"
     "using namespace std::chrono_literals;\n"
     "}\n"
     "using std::swap;\n"
     "void f() { using namespace Figures; }\n",
     {}, {2, 4}},
};

TEST(FileScopeNamesTest, FindsWhatAFileAddsToItsBatch)
{
    // SCOPED_TRACE tags every failure in this iteration with the case's label, so a mismatch names
    // its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileScopeNames found = scanFileScopeNames(c.source);
        EXPECT_EQ(found.internalNames, c.names);
        // Only the lines are compared here; the directive's text is checked in its own test.
        std::vector<int> lines;
        for (const FileScopeNames::Directive& directive : found.usingDirectives)
            lines.push_back(directive.line);
        EXPECT_EQ(lines, c.directiveLines);
    }
}

TEST(FileScopeNamesTest, NamesTheNamespaceOfADirective)
{
    // Spaces around :: are squeezed out and the trailing semicolon is dropped in the reported
    // text.
    const FileScopeNames found = scanFileScopeNames("using namespace std :: chrono_literals;\n");
    ASSERT_EQ(found.usingDirectives.size(), 1u);
    EXPECT_EQ(found.usingDirectives[0].text, "using namespace std::chrono_literals");
}

TEST(FileScopeNamesTest, FindsTheUsingsAndMacrosLeftToTheNextFile)
{
    const FileScopeNames found = scanFileScopeNames("#define KEPT 1\n"
                                                    "# define GONE(x) (x)\n"
                                                    "using std::swap;\n"
                                                    "namespace Report {\n"
                                                    "using ReportDocuments::Kind;\n"
                                                    "}\n"
                                                    "namespace {\n"
                                                    "using Rows = QList<int>;\n"
                                                    "struct Frame : QWidget { using QWidget::QWidget; };\n"
                                                    "}\n"
                                                    "void f() { using std::min; }\n"
                                                    "#undef GONE\n"
                                                    "#define LATE 2 // after its use\n");
    std::vector<std::pair<int, std::string>> usings;
    for (const FileScopeNames::Directive& d : found.usingDeclarations)
        usings.emplace_back(d.line, d.text);
    // Using-declarations at file scope and in a named namespace are reported; the alias using
    // Rows, the inheriting using inside Frame and the using inside f are not.
    EXPECT_EQ(usings, (std::vector<std::pair<int, std::string>>{{3, "using std::swap"}, {5, "using ReportDocuments::Kind"}}));
    std::vector<std::pair<int, std::string>> macros;
    for (const FileScopeNames::Macro& m : found.macrosLeftDefined)
        macros.emplace_back(m.line, m.name);
    // GONE is defined with a spaced directive and later undefined, so only KEPT and LATE stay
    // defined, and LATE is named without its trailing comment.
    EXPECT_EQ(macros, (std::vector<std::pair<int, std::string>>{{1, "KEPT"}, {13, "LATE"}}));
}

TEST(FileScopeNamesTest, TellsFunctionsFromVariablesAndReadsTheIncludes)
{
    const FileScopeNames found = scanFileScopeNames("#include \"core/utils/shown_text.h\"\n"
                                                    "#  include \"row.h\"\n"
                                                    "#include <QString>\n"
                                                    "namespace {\n"
                                                    "const QColor red(0xC6, 0x28, 0x28);\n"
                                                    "const QColor tint(red);\n"
                                                    "int later();\n"
                                                    "QString label(const QString& text) { return text; }\n"
                                                    "QString blank() { return {}; }\n"
                                                    "template <typename T> T twice(T v) { return v + v; }\n"
                                                    "}\n"
                                                    "QString formatCurrency(qint64 paise);\n"
                                                    "inline int halved(int n) { return n / 2; }\n"
                                                    "namespace Text { QString shown(QStringList parts); }\n"
                                                    "class Card { QString title(); };\n"
                                                    "QString Card::title() { return label({}); }\n");
    // tint(red) has an identifier in its parentheses yet counts as a variable, while later() with
    // empty parentheses counts as a function.
    EXPECT_EQ(found.internalNames, (std::set<std::string>{"red", "tint", "later", "label", "blank", "twice"}));
    EXPECT_EQ(found.internalFunctions, (std::set<std::string>{"later", "label", "blank", "twice"}));
    // functions also holds the non-internal free functions: a declaration, an inline definition
    // and one inside namespace Text. It never holds the member Card::title, whether declared in
    // its class or defined out of line.
    EXPECT_EQ(found.functions,
              (std::set<std::string>{"later", "label", "blank", "twice", "formatCurrency", "halved", "shown"}));
    // Only quoted includes are kept, bare and in order; the spaced "#  include" is read, and the
    // angle-bracket include of QString is not.
    EXPECT_EQ(found.includes, (std::vector<std::string>{"core/utils/shown_text.h", "row.h"}));
}

} // namespace
