// Declaring and converting the values of options and the operands of a
// command, with every complaint worded alike:
//   plivet deform: --angle needs whole degrees from 0 to 360, not '361' (try ...)
//   plivet compile: missing IN.wpoly and OUT.wshp (try ...)
#pragma once

#include "CommandLine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An option with one text value; `wants` (English, translated when shown)
// completes "--name needs ...", e.g. N_("a number from 0 to 360").
CLI::Option* AddValue(CLI::App& app, const std::string& names, std::string& value, const char* wants);
// The same given any number of times, one value each time (--shape a --shape b).
CLI::Option* AddValues(CLI::App& app, const std::string& names, std::vector<std::string>& values,
                       const char* wants);

// The mistake of a value the option does not take; gives back 2.
int BadValue(TConsole& console, const CLI::Option& option, const std::string& value);

bool Given(const CLI::Option& option);

// The operands of a command that takes exactly `names` (SHAPE.json,
// OUT.wshp); a mistake names what is missing or the first word too many.
// Empty when they fit; otherwise the exit status.
std::optional<int> CheckOperands(TCommandRun& run, const std::vector<std::string>& names);

// "A", "A and B", "A, B and C" in the user's language.
std::string ListText(const std::vector<std::string>& items);
// "A, B or C".
std::string ChoiceText(const std::vector<std::string>& items);

// The text as a whole number in `base` no larger than `most`, or nothing.
std::optional<uint32_t> ParseWholeNumber(std::string_view text, int base, uint32_t most);
