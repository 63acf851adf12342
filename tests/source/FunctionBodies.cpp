/*
 * Finds function bodies in C++ text in two passes, with no parser. Blanker first overwrites
 * comments, literals and preprocessor lines with spaces, keeping length and line breaks, so the
 * braces that remain are code and line numbers still hold. Scanner then walks the result,
 * gathering the text before each brace as a head, and classify decides from that head whether the
 * brace opens a scope to look into, a function to record or something to skip. The passes must run
 * in this order, since Scanner counts every brace it meets.
 */
#include "FunctionBodies.h"

#include <cctype>
#include <regex>

namespace zv::source {
namespace {

// The cast matters: isalnum is undefined for negative values, which bytes outside ASCII have where
// char is signed.
bool isIdent(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads from m_in and blanks in m_out, a copy of equal length, so one index serves both. Each step
// must move m_i forward, or run would not end.
class Blanker {
public:
    explicit Blanker(const std::string& s) : m_in(s), m_out(s) {}

    std::string run() {
        bool lineStart = true; // only blanks since the last line break
        while (m_i < m_in.size()) {
            const char c = m_in[m_i];
            if (c == '\n') {
                lineStart = true;
                ++m_i;
            } else if (lineStart && c == '#') {
                directive();
            } else {
                if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
                literalOrComment(c);
            }
        }
        return m_out;
    }

private:
    char at(size_t i) const { return i < m_in.size() ? m_in[i] : '\0'; }

    // An end of npos, from a search that found nothing, is cut to the text's length, so an
    // unclosed comment blanks the rest.
    void blankTo(size_t end) {
        end = std::min(end, m_in.size());
        for (; m_i < end; ++m_i)
            if (m_out[m_i] != '\n') m_out[m_i] = ' ';
    }

    // To the end of the line, and of every line a backslash continues.
    void directive() {
        size_t j = m_i;
        // A backslash and the line break after it are stepped over together, so the loop stops
        // only at a break that is not continued. That break is left for run, which then sees a new
        // line start.
        while (j < m_in.size() && m_in[j] != '\n')
            j += m_in[j] == '\\' && at(j + 1) == '\n' ? 2 : 1;
        blankTo(j);
    }

    void literalOrComment(char c) {
        if (c == '/' && at(m_i + 1) == '/') {
            blankTo(m_in.find('\n', m_i));
        } else if (c == '/' && at(m_i + 1) == '*') {
            const size_t end = m_in.find("*/", m_i + 2);
            blankTo(end == std::string::npos ? end : end + 2);
        } else if (c == '"' && rawPrefix()) {
            const size_t open = m_in.find('(', m_i);
            // The closing mark carries the delimiter: for R"x(})")x" it is )x", so the )" inside
            // does not end the literal.
            const std::string close = ")" + m_in.substr(m_i + 1, open - m_i - 1) + "\"";
            const size_t end = m_in.find(close, open);
            blankTo(end == std::string::npos ? end : end + close.size());
        } else if (c == '"' || (c == '\'' && !digitSeparator())) {
            quoted(c);
        } else {
            ++m_i;
        }
    }

    // R"…(, u8R"…( and the like.
    bool rawPrefix() const {
        // The whole identifier before the quote must be a raw prefix; a longer name that merely
        // ends in R does not count.
        size_t k = m_i;
        while (k > 0 && isIdent(m_in[k - 1]))
            --k;
        const std::string prefix = m_in.substr(k, m_i - k);
        return prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" ||
               prefix == "LR";
    }

    // 1'000'000: the quote stands within a number.
    bool digitSeparator() const {
        // In 1'000'000 the walk back from the second quote stops at the first and finds 000, which
        // begins with a digit. For u8'a' it finds u8, which begins with a letter, so that quote
        // opens a literal.
        size_t k = m_i;
        while (k > 0 && (isIdent(m_in[k - 1]) || m_in[k - 1] == '.'))
            --k;
        return k < m_i && std::isdigit(static_cast<unsigned char>(m_in[k]));
    }

    void quoted(char quote) {
        size_t j = m_i + 1;
        // An escaped character is skipped with its backslash, so '\'' ends at its last quote. A
        // line break ends the search too, so a stray quote does not swallow the lines below.
        while (j < m_in.size() && m_in[j] != quote && m_in[j] != '\n')
            j += m_in[j] == '\\' ? 2 : 1;
        blankTo(j + 1);
    }

    const std::string& m_in;
    std::string m_out;
    size_t m_i = 0;
};

// What stands before a brace outside any function, and what the brace opens.
enum class Opens { Scope, Function, Other };

// The head as far as it tells what a brace opens: templates' parameters, macros of Qt's
// (Q_OBJECT, Q_PROPERTY(…)) and the symbols of an operator's name are taken out.
std::string plainHead(const std::string& head) {
    static const std::regex macro(R"(\bQ_[A-Z_]+\b\s*(\([^()]*(\([^()]*\)[^()]*)*\))?)");
    // Left in place, the symbols would mislead topLevel: the parentheses of operator() would pass
    // for the parameter list, and operator== would look like an assignment.
    static const std::regex operatorName(R"(\boperator\s*(\(\)|\[\]|[-+*/%^&|~!=<>,]+))");
    std::string h = std::regex_replace(head, macro, " ");
    h = std::regex_replace(h, operatorName, "operator@");
    // template <…>, its brackets nested.
    for (size_t t = h.find("template"); t != std::string::npos; t = h.find("template", t + 1)) {
        size_t i = h.find('<', t);
        if (i == std::string::npos) break;
        int depth = 0;
        size_t j = i;
        for (; j < h.size(); ++j) {
            if (h[j] == '<') ++depth;
            if (h[j] == '>' && --depth == 0) break;
        }
        // Blanks of equal length keep the search position valid. Without this, the word class in
        // template <class T> would make a variable's brace look like that of a class.
        h.replace(t, std::min(j + 1, h.size()) - t,
                  std::string(std::min(j + 1, h.size()) - t, ' '));
    }
    return h;
}

// Finds whole words only, so "external" does not count as "extern".
bool hasWord(const std::string& h, const std::string& word) {
    for (size_t i = h.find(word); i != std::string::npos; i = h.find(word, i + 1)) {
        const size_t end = i + word.size();
        if ((i == 0 || !isIdent(h[i - 1])) && (end == h.size() || !isIdent(h[end]))) return true;
    }
    return false;
}

// The head's characters outside parentheses and angle brackets, the brackets kept.
struct TopLevel {
    size_t firstParen = std::string::npos;
    // Only an equals sign outside brackets counts, so the default in f(int n = 1) does not turn a
    // function into an initialiser.
    bool equals = false;
    bool initialisers = false; // a single colon after the parameter list
    bool open = false;         // within parentheses: a default argument's braces, say
};

TopLevel topLevel(const std::string& h) {
    TopLevel t;
    int parens = 0, angles = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        const char c = h[i];
        // The order of the tests matters: parens++ must run for every opening parenthesis, so it
        // stands directly after the comparison of c.
        if (c == '(' && parens++ == 0 && angles == 0 && t.firstParen == std::string::npos)
            t.firstParen = i;
        if (c == ')') --parens;
        if (parens > 0) continue;
        if (c == '<') ++angles;
        // The > of an arrow closes no bracket, and the count never falls below zero.
        if (c == '>' && angles > 0 && (i == 0 || h[i - 1] != '-')) --angles;
        if (angles > 0) continue;
        if (c == '=') t.equals = true;
        // Neither half of a double colon counts, so only the single colon in A::A(int x) : B(x)
        // starts initialisers.
        const bool colon =
            c == ':' && (i == 0 || h[i - 1] != ':') && (i + 1 >= h.size() || h[i + 1] != ':');
        if (colon && t.firstParen != std::string::npos) t.initialisers = true;
    }
    t.open = parens > 0;
    return t;
}

std::string nameBefore(const std::string& h, size_t paren) {
    size_t end = paren;
    while (end > 0 && std::isspace(static_cast<unsigned char>(h[end - 1])))
        --end;
    size_t begin = end;
    while (begin > 0 && (isIdent(h[begin - 1]) || h[begin - 1] == ':' || h[begin - 1] == '~' ||
                         h[begin - 1] == '@'))
        --begin;
    return h.substr(begin, end - begin);
}

// Sets name only for a function. With A::A(int x) : m_a{x}, m_b(x) {, the first brace follows an
// identifier and is skipped as a member's; the second follows a parenthesis and opens the body.
// After m_a{} the head ends in "}", which also lets the body's brace through.
Opens classify(const std::string& head, char before, std::string& name) {
    const std::string h = plainHead(head);
    if (hasWord(h, "namespace") || hasWord(h, "extern")) return Opens::Scope;
    const TopLevel t = topLevel(h);
    if (t.firstParen == std::string::npos) {
        const bool type = hasWord(h, "class") || hasWord(h, "struct") || hasWord(h, "union");
        return type && !hasWord(h, "enum") ? Opens::Scope : Opens::Other;
    }
    if (t.open || t.equals) return Opens::Other;
    // A member's initialiser in braces among a constructor's initialisers.
    if (t.initialisers && (isIdent(before) || before == '>')) return Opens::Other;
    name = nameBefore(h, t.firstParen);
    return Opens::Function;
}

// Tested at a single colon, so "public:" is dropped from the next member's head, while the colon
// in "class A : public B" follows a name and stays.
bool endsWithAccess(const std::string& head) {
    static const std::regex access(
        R"(\b(public|protected|private|signals|slots|Q_SIGNALS|Q_SLOTS)\s*$)");
    return std::regex_search(head, access);
}

class Scanner {
public:
    explicit Scanner(const std::string& text) : m_text(text) {}

    std::vector<FunctionBody> run() {
        for (m_i = 0; m_i < m_text.size(); ++m_i) {
            const char c = m_text[m_i];
            if (c == '\n') ++m_line;
            if (m_depth > 0)
                inside(c);
            else
                outside(c);
        }
        return m_found;
    }

private:
    // Within a function's body or another brace that holds none: braces are counted.
    void inside(char c) {
        if (c == '{') ++m_depth;
        // The depth falls only at a closing brace, as the first test ends the line for any other
        // character.
        if (c != '}' || --m_depth > 0) return;
        if (m_inFunction) {
            m_current.lines = m_line - m_current.line;
            m_found.push_back(m_current);
            m_head.clear();
        } else {
            // A table or an initialiser: the declaration goes on to its semicolon.
            m_head += "{}";
        }
        m_inFunction = false;
    }

    void outside(char c) {
        // A closing brace seen here ends a class or namespace. Scopes are not counted, so it only
        // clears the head.
        if (c == ';' || c == '}') return m_head.clear();
        if (c == ':' && at(m_i + 1) != ':' && (m_i == 0 || m_text[m_i - 1] != ':') &&
            endsWithAccess(m_head))
            return m_head.clear();
        if (c != '{') {
            m_head += c;
            return;
        }
        std::string name;
        switch (classify(m_head, lastNonBlank(), name)) {
        // The depth stays 0, so the scope's members are read as heads in their turn.
        case Opens::Scope:
            m_head.clear();
            return;
        case Opens::Function:
            m_current = FunctionBody{name, m_line, 0};
            m_inFunction = true;
            break;
        // The head is kept, as inside appends "{}" to it and the same declaration goes on.
        case Opens::Other:
            break;
        }
        m_depth = 1;
    }

    char at(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

    char lastNonBlank() const {
        for (size_t k = m_head.size(); k > 0; --k)
            if (!std::isspace(static_cast<unsigned char>(m_head[k - 1]))) return m_head[k - 1];
        return '\0';
    }

    const std::string& m_text;
    size_t m_i = 0;
    int m_line = 1;
    std::string m_head; // since the last semicolon or brace outside any function
    int m_depth = 0;    // of the braces within a function or another brace
    bool m_inFunction = false;
    FunctionBody m_current;
    std::vector<FunctionBody> m_found;
};

} // namespace

std::string withoutLiterals(const std::string& source) {
    return Blanker(source).run();
}

std::vector<FunctionBody> functionBodies(const std::string& source) {
    const std::string text = withoutLiterals(source);
    return Scanner(text).run();
}

} // namespace zv::source
