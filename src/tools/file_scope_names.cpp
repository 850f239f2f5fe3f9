/*
 * Finds, by reading tokens and not by compiling, what a source file leaks to later files of a
 * shared compilation unit. tokenize strips comments and literals down to placeholders and hands
 * each #define, #undef and quoted #include to a separate list. scanFileScopeNames then walks the
 * tokens at namespace scope, gathering each declaration's tokens up to ';' or '{', and Declaration
 * drops attributes, template heads and macro calls before name() picks the declared name. A stack
 * of open namespaces decides what is internal, and bodies are stepped over whole.
 */
#include "tools/file_scope_names.h"

#include <cctype>
#include <cstddef>

namespace {

struct Token {
    std::string text; // an identifier, a literal's placeholder ("\"" or "0") or one punctuator
    int line = 0;
    // Punctuators and the literal placeholders never start with a letter or '_', and the number
    // placeholder starts with a digit, so only names and keywords count.
    bool identifier() const { return !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'); }
};

bool identChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A #define or #undef, in the order the file makes them, or an #include "...".
struct PreprocessorLine {
    int line = 0;
    enum { define, undef, include } kind = define;
    std::string name;
};

// The macro a preprocessor line (from its '#') defines or undefines, or the file it includes in
// quotes.
void readPreprocessorLine(std::string_view directive, int line, std::vector<PreprocessorLine>& lines)
{
    // k starts past the '#'. Blanks may sit on either side of the directive word, as in "#  define
    // MAX(a, b)", where word() stops at '(' and gives MAX. An #include with angle brackets or an
    // unclosed quote records nothing.
    std::size_t k = 1;
    auto skipBlanks = [&] {
        while (k < directive.size() && (directive[k] == ' ' || directive[k] == '\t'))
            ++k;
    };
    auto word = [&] {
        const std::size_t start = k;
        while (k < directive.size() && identChar(directive[k]))
            ++k;
        return directive.substr(start, k - start);
    };
    skipBlanks();
    const std::string_view kind = word();
    skipBlanks();
    if (kind == "include" && k < directive.size() && directive[k] == '"') {
        const std::size_t end = directive.find('"', k + 1);
        if (end != std::string_view::npos)
            lines.push_back({line, PreprocessorLine::include, std::string(directive.substr(k + 1, end - k - 1))});
        return;
    }
    if (kind != "define" && kind != "undef")
        return;
    const std::string_view name = word();
    if (!name.empty())
        lines.push_back({line, kind == "define" ? PreprocessorLine::define : PreprocessorLine::undef, std::string(name)});
}

// Comments, literals and preprocessor lines leave nothing but a placeholder for each literal;
// the macros defined and undefined and the files included go to lines.
std::vector<Token> tokenize(std::string_view s, std::vector<PreprocessorLine>& lines)
{
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Starts on the opening quote and leaves i past the closing one. A backslash skips the
    // character after it, so an escaped quote does not end the literal, and newlines inside still
    // count.
    auto skipQuoted = [&](char quote) {
        ++i;
        while (i < n && s[i] != quote) {
            if (s[i] == '\\' && i + 1 < n)
                ++i;
            if (s[i] == '\n')
                ++line;
            ++i;
        }
        ++i;
    };
    while (i < n) {
        const char c = s[i];
        // A newline makes a following '#' a directive even after blanks, since blanks leave
        // lineStart as it is.
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {
            const std::size_t start = i;
            const int startLine = line;
            // The directive runs to the end of the line, across backslash-newline continuations,
            // which still count as lines.
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            readPreprocessorLine(s.substr(start, i - start), startLine, lines);
            continue;
        }
        lineStart = false;
        // Stops before the newline so the main loop counts it and sets lineStart.
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        // A number becomes one "0" token, taking digits, letters, '.', digit separators and a sign
        // right after an exponent letter, so 1'000 and 1.5e-3f are one literal each.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < n && (identChar(s[i]) || s[i] == '.' || s[i] == '\''
                             || ((s[i] == '+' || s[i] == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E' || s[i - 1] == 'p' || s[i - 1] == 'P'))))
                ++i;
            tokens.push_back({"0", line});
            continue;
        }
        if (identChar(c)) {
            const std::size_t start = i;
            while (i < n && identChar(s[i]))
                ++i;
            const std::string_view word = s.substr(start, i - start);
            // A raw string ends at ')' plus the text between the quote and '(' plus a quote. For
            // R"x(a)b)x" the end is )x", so the inner ')' does not end it. Without that end, the
            // rest of the file is taken as the literal.
            const bool prefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
            if (prefix && i < n && s[i] == '"') {
                // R"delimiter( ... )delimiter"
                const std::size_t open = s.find('(', i);
                const std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                const std::size_t end = s.find(close, open);
                for (std::size_t k = i; k < end && k < n; ++k)
                    line += s[k] == '\n';
                i = end == std::string_view::npos ? n : end + close.size();
                // The placeholder carries the line where the literal ends, since line was advanced
                // across it.
                tokens.push_back({"\"", line});
                continue;
            }
            // Encoding prefixes before an ordinary string or character literal, as in u8"text" or
            // L'x'.
            if ((word == "u8" || word == "u" || word == "U" || word == "L") && i < n && (s[i] == '"' || s[i] == '\'')) {
                skipQuoted(s[i]);
                tokens.push_back({"\"", line});
                continue;
            }
            tokens.push_back({std::string(word), line});
            continue;
        }
        if (c == '"' || c == '\'') {
            skipQuoted(c);
            tokens.push_back({"\"", line});
            continue;
        }
        // "::" is kept whole so name() and namespaceOpening can see qualified names. Every other
        // punctuator is one character, so ">>" arrives as two '>'.
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            tokens.push_back({"::", line});
            i += 2;
            continue;
        }
        tokens.push_back({std::string(1, c), line});
        ++i;
    }
    return tokens;
}

// True for a word with an upper-case letter and no lower-case one: "Q_OBJECT" and "MAX2" are macro
// names, while "Qt" and "_1" are not.
bool macroName(const std::string& word)
{
    bool letter = false;
    for (char c : word) {
        if (std::islower(static_cast<unsigned char>(c)))
            return false;
        letter = letter || std::isupper(static_cast<unsigned char>(c));
    }
    return letter;
}

// Type and declaration keywords only, so a word such as "int" before '(' or at a declarator's end
// is never taken for a name.
bool keyword(const std::string& word)
{
    static const std::set<std::string> words = {
        "alignas", "alignof", "auto", "bool", "char", "char16_t", "char32_t", "char8_t", "class", "const",
        "consteval", "constexpr", "constinit", "decltype", "double", "enum", "explicit", "extern", "float",
        "friend", "inline", "int", "long", "mutable", "namespace", "noexcept", "operator", "register", "short",
        "signed", "sizeof", "static", "static_assert", "struct", "template", "thread_local", "typedef",
        "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "requires", "concept"};
    return words.count(word) > 0;
}

// One declaration at namespace scope, its tokens up to (not including) the ';' or '{' that ends it.
class Declaration {
public:
    explicit Declaration(std::vector<const Token*> tokens)
        : t(std::move(tokens))
    {
        dropNoise();
    }

    bool empty() const { return t.empty(); }
    bool has(const char* word) const
    {
        for (const Token* token : t)
            if (token->text == word)
                return true;
        return false;
    }
    // The same outside any parentheses: a default argument's '=' is no initializer.
    bool hasOutsideParens(const char* word) const
    {
        // depth rises on '(' before the comparison, so in "void f(int a = 1)" the '=' sits at
        // depth 1 and does not count.
        int depth = 0;
        for (const Token* token : t) {
            depth += token->text == "(";
            depth -= token->text == ")";
            if (depth == 0 && token->text == word)
                return true;
        }
        return false;
    }
    bool startsWith(const char* word) const { return !t.empty() && t[0]->text == word; }
    const std::vector<const Token*>& tokens() const { return t; }

    // The name declared, or empty when none is (a forward declaration, an out-of-line member,
    // an operator, a macro's own line).
    std::string name(bool endsInBrace, bool* function = nullptr) const
    {
        if (function)
            *function = false;
        if (t.empty() || t[0]->text == "," || t[0]->text == ":" || has("operator") || has("extern") || has("friend"))
            return {};
        std::size_t at = 0;
        // Only an alias names something here: "using Rows = QList<Row>" gives Rows. read() handles
        // every other using before asking.
        if (t[0]->text == "using") {
            if (t.size() >= 3 && t[1]->identifier() && t[2]->text == "=")
                return t[1]->text;
            return {};
        }
        // "typedef int Count" gives Count. A declarator ending in ')', such as a function
        // pointer's, gives none, since lastIdentifierBefore stops at it.
        if (t[0]->text == "typedef")
            return lastIdentifierBefore(t.size());
        while (at < t.size() && (t[at]->text == "static" || t[at]->text == "inline" || t[at]->text == "constexpr"))
            ++at;
        // A class-key names a type only in a definition, which ends in '{' or has a base list
        // after ':'. "struct Row : Base" gives Row, while "struct Row;" gives none.
        if (at < t.size() && (t[at]->text == "struct" || t[at]->text == "class" || t[at]->text == "union" || t[at]->text == "enum")) {
            bool definition = endsInBrace;
            for (std::size_t k = at + 1; k < t.size(); ++k)
                definition = definition || t[k]->text == ":";
            std::size_t k = at + 1;
            if (t[at]->text == "enum" && k < t.size() && (t[k]->text == "class" || t[k]->text == "struct"))
                ++k;
            if (definition && k < t.size() && t[k]->identifier() && !keyword(t[k]->text))
                return t[k]->text;
            // "struct Row row;" and the like declare a variable of the type.
            if (endsInBrace || k + 1 >= t.size())
                return {};
        }
        // A variable ends its declarator at '=', '[', ',' or the first '(' after its name; a
        // function's name is the identifier before its first '('.
        int angle = 0;
        // angle counts '<' only right after a name, so template arguments hide their commas. In
        // "QMap<int, Row> rows = {}" the declarator ends at '=' and the name is rows.
        for (std::size_t k = at; k < t.size(); ++k) {
            const std::string& x = t[k]->text;
            if (x == "<" && k > 0 && t[k - 1]->identifier())
                ++angle;
            else if (x == ">" && angle > 0)
                --angle;
            else if (angle == 0 && (x == "=" || x == "[" || x == ","))
                return lastIdentifierBefore(k);
            else if (angle == 0 && x == "(") {
                // A '(' after a non-name ("void (*fn)(int)"), a keyword ("decltype(") or a
                // capitalised macro gives no name.
                if (k == 0 || !t[k - 1]->identifier() || keyword(t[k - 1]->text) || macroName(t[k - 1]->text))
                    return {};
                // "A::f(" and "A::~A(" are out-of-line members, which add no namespace-scope name.
                if (k >= 2 && (t[k - 2]->text == "::" || t[k - 2]->text == "~"))
                    return {};
                // A body makes it a function; without one the parentheses decide. "int f(int n);"
                // is a function, while "int x(5);" is a variable named x.
                if (function)
                    *function = endsInBrace || parameters(k);
                return t[k - 1]->text;
            }
        }
        // No declarator end was found, so the last name is taken: "const char* const name" gives
        // name.
        return lastIdentifierBefore(t.size());
    }

private:
    // Whether the parentheses opened at t[open] hold parameters, not a variable's initializer:
    // none at all, or a type before a name ("const QString& text", "int n", "QList<Row>").
    bool parameters(std::size_t open) const
    {
        // Empty parentheses count as parameters, as in "Widget w();", which C++ also reads as a
        // function.
        if (open + 1 >= t.size() || t[open + 1]->text == ")")
            return true;
        // A keyword, or a name followed by a name, '&', '*', '<' or '::', before the first ')'
        // marks a type. Values alone, such as "(text)" or "(5)", do not.
        for (std::size_t k = open + 1; k + 1 < t.size() && t[k]->text != ")"; ++k) {
            if (t[k]->identifier() && keyword(t[k]->text))
                return true;
            const std::string& next = t[k + 1]->text;
            if (t[k]->identifier() && (t[k + 1]->identifier() || next == "&" || next == "*" || next == "<" || next == "::"))
                return true;
        }
        return false;
    }

    // Walks back from end over '*', '&' and const. The first name found is the answer unless it is
    // a keyword or follows '::', and any other token met first gives none.
    std::string lastIdentifierBefore(std::size_t end) const
    {
        for (std::size_t k = end; k-- > 0;) {
            if (t[k]->identifier()) {
                if (keyword(t[k]->text) || (k > 0 && t[k - 1]->text == "::"))
                    return {};
                return t[k]->text;
            }
            if (t[k]->text != "*" && t[k]->text != "&" && t[k]->text != "const")
                return {};
        }
        return {};
    }

    // Attributes, leading template parameter lists and macro invocations say nothing of the name.
    void dropNoise()
    {
        std::vector<const Token*> kept;
        for (std::size_t k = 0; k < t.size(); ++k) {
            // A [[...]] attribute is skipped together with its nested brackets; the outer loop's
            // ++k then steps past its last ']'.
            if (t[k]->text == "[" && k + 1 < t.size() && t[k + 1]->text == "[") {
                int depth = 0;
                for (; k < t.size(); ++k) {
                    depth += t[k]->text == "[";
                    depth -= t[k]->text == "]";
                    if (depth == 0)
                        break;
                }
                continue;
            }
            kept.push_back(t[k]);
        }
        t = std::move(kept);
        // Repeats because noise can stack, as in a template head followed by a capitalised macro's
        // call; stray leading ';' are dropped too.
        for (bool changed = true; changed && !t.empty();) {
            changed = false;
            // The tokenizer gives ">>" as two '>', so a nested list such as template <typename T =
            // QList<QList<int>>> closes at the right place.
            if (t[0]->text == "template" && t.size() > 1 && t[1]->text == "<") {
                std::size_t k = 1;
                for (int depth = 0; k < t.size(); ++k) {
                    depth += t[k]->text == "<";
                    depth -= t[k]->text == ">";
                    if (depth == 0)
                        break;
                }
                t.erase(t.begin(), t.begin() + std::min(k + 1, t.size()));
                changed = true;
            } else if (macroName(t[0]->text) && t.size() > 1 && t[1]->text == "(") {
                std::size_t k = 1;
                for (int depth = 0; k < t.size(); ++k) {
                    depth += t[k]->text == "(";
                    depth -= t[k]->text == ")";
                    if (depth == 0)
                        break;
                }
                t.erase(t.begin(), t.begin() + std::min(k + 1, t.size()));
                changed = true;
            } else if (t[0]->text == ";") {
                t.erase(t.begin());
                changed = true;
            }
        }
    }

    std::vector<const Token*> t;
};

// Where a '{' at namespace scope opens a namespace: "namespace", "namespace A::B", "inline
// namespace A" or 'extern "C"', possibly after a macro's line that ends without ';'.
int namespaceOpening(const std::vector<const Token*>& head, bool& anonymous)
{
    // extern "C" ends the head as 'extern' followed by a literal placeholder. Otherwise the walk
    // goes back over names and '::' to 'namespace', and nothing in between means anonymous.
    // "namespace A::B" is one entry, which one '}' closes.
    const std::size_t n = head.size();
    if (n >= 2 && head[n - 2]->text == "extern" && head[n - 1]->text == "\"") {
        anonymous = false;
        return int(n - 2);
    }
    std::size_t k = n;
    while (k > 0 && (head[k - 1]->identifier() || head[k - 1]->text == "::") && head[k - 1]->text != "namespace")
        --k;
    if (k == 0 || head[k - 1]->text != "namespace")
        return -1;
    anonymous = k == n;
    return int(k - 1);
}

} // namespace

// A #define counts unless a later #undef of the same name follows it: define X, undef X, define X
// leaves only the second.
FileScopeNames scanFileScopeNames(std::string_view source)
{
    std::vector<PreprocessorLine> lines;
    const std::vector<Token> tokens = tokenize(source, lines);
    FileScopeNames found;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].kind == PreprocessorLine::include)
            found.includes.push_back(lines[k].name);
        if (lines[k].kind != PreprocessorLine::define)
            continue;
        bool undone = false;
        for (std::size_t later = k + 1; later < lines.size() && !undone; ++later)
            undone = lines[later].kind == PreprocessorLine::undef && lines[later].name == lines[k].name;
        if (!undone)
            found.macrosLeftDefined.push_back({lines[k].line, lines[k].name});
    }
    // extern "C" and named namespaces push false, so their '}' pops an entry but they make nothing
    // internal.
    std::vector<bool> namespaces; // the open namespaces, true for an anonymous one
    std::vector<const Token*> head;
    int parens = 0;

    // Internal when any enclosing namespace is anonymous or the declaration says static anywhere.
    auto internal = [&](const Declaration& d) {
        for (bool anonymous : namespaces)
            if (anonymous)
                return true;
        for (const Token* token : d.tokens())
            if (token->text == "static")
                return true;
        return false;
    };
    // "using namespace std::chrono_literals" or "using std::swap", as written.
    auto usingText = [](const Declaration& d) {
        // Tokens are joined with spaces except around '::': using, namespace, std, ::,
        // chrono_literals gives "using namespace std::chrono_literals".
        std::string text = "using";
        for (std::size_t k = 1; k < d.tokens().size(); ++k)
            text += (d.tokens()[k]->text == "::" || d.tokens()[k - 1]->text == "::" ? "" : " ") + d.tokens()[k]->text;
        return text;
    };
    // Directives and using-declarations are recorded before name() runs. Names in capitals are
    // taken for macros and dropped, and functions collects internal and external ones alike.
    auto read = [&](bool endsInBrace) {
        const Declaration d(head);
        if (d.startsWith("using") && d.tokens().size() >= 2 && d.tokens()[1]->text == "namespace") {
            found.usingDirectives.push_back({d.tokens()[0]->line, usingText(d)});
            return;
        }
        // Every using but an alias ("using Rows = QList<Row>;") declares another scope's name here.
        if (d.startsWith("using") && !d.has("=")) {
            found.usingDeclarations.push_back({d.tokens()[0]->line, usingText(d)});
            return;
        }
        bool function = false;
        const std::string name = d.name(endsInBrace, &function);
        if (name.empty() || macroName(name))
            return;
        if (function)
            found.functions.insert(name);
        if (!internal(d))
            return;
        found.internalNames.insert(name);
        if (function)
            found.internalFunctions.insert(name);
    };
    // Steps over the braces opened at tokens[i]; gives the index of the matching '}'.
    auto skipBlock = [&](std::size_t i) {
        int depth = 0;
        for (; i < tokens.size(); ++i) {
            depth += tokens[i].text == "{";
            depth -= tokens[i].text == "}";
            if (depth == 0)
                break;
        }
        return i;
    };

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& x = tokens[i].text;
        // Parentheses stay in the head. While any are open, a ';', '{' or '}' inside them neither
        // ends the declaration nor closes a namespace.
        if (x == "(" || x == ")") {
            parens += x == "(" ? 1 : -1;
            head.push_back(&tokens[i]);
        } else if (parens > 0) {
            head.push_back(&tokens[i]);
        } else if (x == ";") {
            read(false);
            head.clear();
        } else if (x == "}") {
            if (!namespaces.empty())
                namespaces.pop_back();
            head.clear();
        } else if (x == "{") {
            bool anonymous = false;
            const int at = namespaceOpening(head, anonymous);
            if (at >= 0) {
                namespaces.push_back(anonymous);
                head.clear();
                continue;
            }
            // read() keeps its Declaration to itself, so this copy decides what follows the body.
            const Declaration d(head);
            read(true);
            i = skipBlock(i);
            // A class body, an enum's or a braced initializer runs on to its ';'; a function's
            // body ends its declaration.
            const bool runsOn = !d.has("operator")
                                && (d.hasOutsideParens("=") || d.hasOutsideParens("struct") || d.hasOutsideParens("class")
                                    || d.hasOutsideParens("union") || d.hasOutsideParens("enum")
                                    || (!d.empty() && d.tokens().back()->identifier() && !d.has("(")));
            // operator is excluded because "operator=" puts '=' outside parentheses. "int
            // values{1, 2}" runs on because it ends in a name with no '('.
            head.clear();
            if (runsOn) {
                while (i + 1 < tokens.size() && tokens[i + 1].text != ";") {
                    ++i;
                    if (tokens[i].text == "{")
                        i = skipBlock(i);
                }
                // i lands on the ';', which the loop's ++i then passes, so that ';' never reaches
                // read().
                ++i;
            }
        } else {
            head.push_back(&tokens[i]);
        }
    }
    return found;
}
