// The one argument reader of every `plivet` command, so that all of them take
// --help and word their mistakes the same way.
//
// A mistake is one line on standard error and exit status 2:
//   plivet COMMAND: WHAT IS WRONG (try 'plivet COMMAND --help')
// --help or -h anywhere prints the command's usage text to standard output
// and ends with 0. An argument that starts with '-' (other than "-" itself)
// is an option; every other one fills the next positional place. An option
// that takes a value takes the next argument whatever it looks like.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TArgumentParser {
public:
    // Stores the value of an option; false when the text is not one it takes.
    using TSetter = std::function<bool(const char* text)>;

    TArgumentParser(std::string_view command, std::string_view usage);

    void Flag(std::string_view name, std::function<void()> set);
    void Flag(std::string_view name, bool& value);
    // `wants` completes "--name needs ...", e.g. "a number from 0 to 360".
    void Option(std::string_view name, std::string_view wants, TSetter set);
    void Option(std::string_view name, std::string_view wants, std::string& value);
    // A positional place named as in the usage text (IN, DIR, SHAPE.wshp);
    // every place must be filled.
    void Positional(std::string_view name, const char*& value);
    // An option that must be given.
    void Require(std::string_view name);

    // Empty when the command should run; otherwise the exit status to end with.
    std::optional<int> Parse(int argc, char** argv);

private:
    struct TOption {
        std::string name;
        std::string wants;  // empty for a flag
        TSetter set;
        bool given = false;
    };
    struct TPlace {
        std::string name;
        const char** value;
    };

    int Mistake(const std::string& what) const;
    TOption* Find(std::string_view name);
    std::string Missing() const;

    std::string command_;
    std::string usage_;
    std::vector<TOption> options_;
    std::vector<TPlace> places_;
    std::vector<std::string> required_;
};

// The text as a whole number in `base` no larger than `most`, or nothing.
std::optional<uint32_t> ParseWholeNumber(std::string_view text, int base, uint32_t most);
