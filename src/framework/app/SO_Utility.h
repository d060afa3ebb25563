#pragma once
// String helpers for asset names.
#include <string>

class SO_Utility {
public:
    // `input` with its first character upper-cased (UTF-8; Latin, Greek and Cyrillic letters) and
    // the rest unchanged. Throws std::invalid_argument: for a null input ("input"), and for an
    // empty one ("input cannot be empty").
    static std::string FirstCharToUpper(const char* input);
    static std::string FirstCharToUpper(const std::string& input);
};
