/*
 * Turns a command's argument list into changes to the caller's own variables. A command first
 * registers its flags, options and places, which keep pointers or callbacks into those variables,
 * so the variables must still exist when Parse runs. Parse hands each argument to the next place
 * or to the setter of the option with exactly that name, and stops at the first mistake. Only
 * after the last argument does it check that everything required was given.
 */
#include "ArgumentParser.h"

#include <charconv>
#include <cstdio>

TArgumentParser::TArgumentParser(std::string_view command, std::string_view usage)
    : command_(command), usage_(usage)
{
}

void TArgumentParser::Flag(std::string_view name, std::function<void()> set)
{
    options_.push_back({std::string(name), {}, [set = std::move(set)](const char*) {
                            set();
                            return true;
                        }});
}

void TArgumentParser::Flag(std::string_view name, bool& value)
{
    Flag(name, [&value] { value = true; });
}

void TArgumentParser::Option(std::string_view name, std::string_view wants, TSetter set)
{
    // `wants` must not be empty here: an empty one marks a flag, and Parse would then pass the
    // setter a null pointer instead of the next argument.
    options_.push_back({std::string(name), std::string(wants), std::move(set)});
}

void TArgumentParser::Option(std::string_view name, std::string_view wants, std::string& value)
{
    Option(name, wants, [&value](const char* text) {
        value = text;
        return !value.empty();
    });
}

void TArgumentParser::Positional(std::string_view name, const char*& value)
{
    // The caller must start `value` at null, because Missing() takes a non-null pointer as proof
    // that the place was filled.
    places_.push_back({std::string(name), &value});
    required_.emplace_back(name);
}

void TArgumentParser::Require(std::string_view name)
{
    required_.emplace_back(name);
}

std::optional<int> TArgumentParser::Parse(int argc, char** argv)
{
    // A pass of its own, so that help wins over a mistake earlier in the line and is answered
    // before any setter runs.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage_.c_str(), stdout);
            return 0;
        }
    }
    size_t place = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with('-') || arg == "-") {
            if (place == places_.size())
                return Mistake("unexpected argument '" + std::string(arg) + "'");
            *places_[place++].value = argv[i];
            continue;
        }
        TOption* option = Find(arg);
        if (!option)
            return Mistake("unknown option '" + std::string(arg) + "'");
        const char* value = nullptr;
        if (!option->wants.empty()) {
            if (i + 1 == argc)
                return Mistake(option->name + " needs " + option->wants);
            value = argv[++i];
        }
        if (!option->set(value))
            return Mistake(option->name + " needs " + option->wants + ", not '" + value + "'");
        option->given = true;
    }
    if (const std::string missing = Missing(); !missing.empty())
        return Mistake("missing " + missing);
    return std::nullopt;
}

int TArgumentParser::Mistake(const std::string& what) const
{
    std::fprintf(stderr, "plivet %s: %s (try 'plivet %s --help')\n", command_.c_str(), what.c_str(),
                 command_.c_str());
    return 2;
}

TArgumentParser::TOption* TArgumentParser::Find(std::string_view name)
{
    for (TOption& option : options_) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// "IN, OUT and --shape" for what is required and not given; empty when all are.
std::string TArgumentParser::Missing() const
{
    std::vector<std::string> missing;
    for (const std::string& name : required_) {
        bool given = false;
        for (const TPlace& p : places_)
            given = given || (p.name == name && *p.value != nullptr);
        for (const TOption& o : options_)
            given = given || (o.name == name && o.given);
        if (!given)
            missing.push_back(name);
    }
    std::string text;
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i > 0)
            text += i + 1 == missing.size() ? " and " : ", ";
        text += missing[i];
    }
    return text;
}

std::optional<uint32_t> ParseWholeNumber(std::string_view text, int base, uint32_t most)
{
    uint32_t value = 0;
    // from_chars skips no blanks, takes no sign or 0x prefix for an unsigned value, and reports
    // overflow as an error. It stops at the first character that does not fit, so with base 10 and
    // `most` 360, "36x" fails on `next` and "361" on `most`.
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || next != text.data() + text.size() || value > most)
        return std::nullopt;
    return value;
}
