#pragma once
#include <string>
#include <vector>

// The function bodies of a C++ source text, found without a compiler: the braces of the
// text with its comments, literals and preprocessor lines taken out, and what stands before
// each brace. Good for the code of this project, not for any C++: a brace of a function
// body is one after a parameter list (and its qualifiers, a trailing return type or a
// constructor's initialisers); a brace after "=", or after a name alone (a table, an
// enumeration, a member's initialiser), holds no function. Lambdas and local classes count
// within the function they stand in; a lambda that initialises a variable outside any
// function is not counted.
namespace zv::source {

struct FunctionBody {
    std::string name; // the name before the parameter list: "TzvXYRul::setAngle", "operator@"
    int line = 0;     // of the opening brace, from 1
    // The closing brace's line less the opening one's, as clang-tidy's
    // readability-function-size counts a function's lines.
    int lines = 0;
};

// The text with every comment, string and character literal and preprocessor line made
// blanks, its line breaks kept.
std::string withoutLiterals(const std::string& source);

// The bodies of the functions defined in the text, outside other functions, in the order
// they begin.
std::vector<FunctionBody> functionBodies(const std::string& source);

} // namespace zv::source
