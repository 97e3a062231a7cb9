/*
 * Declares text options and checks what the user typed for them, wording each mistake through
 * TConsole::Usage. The phrase stored as an option's type name when it is declared is read back by
 * BadValue to say what the option needs. Values stay plain text until a command converts them, for
 * instance with ParseWholeNumber.
 */
#include "OptionValues.h"

#include "imaging/Translate.h"

#include <charconv>

// CLI11 keeps a reference to `value` and fills it while parsing, so the string must outlive the
// parse.
CLI::Option* AddValue(CLI::App& app, const std::string& names, std::string& value, const char* wants)
{
    return app.add_option(names, value)->type_name(wants);
}

CLI::Option* AddValues(CLI::App& app, const std::string& names, std::vector<std::string>& values,
                       const char* wants)
{
    // One value a time, so "--shape heart photo.jpg" leaves the picture an operand.
    return app.add_option(names, values)
        ->type_name(wants)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

int BadValue(TConsole& console, const CLI::Option& option, const std::string& value)
{
    return console.Usage(Format(Tr("%s needs %s, not '%s'"), option.get_name().c_str(),
                                Tr(option.get_type_name().c_str()), value.c_str()));
}

bool Given(const CLI::Option& option)
{
    return option.count() > 0;
}

std::optional<int> CheckOperands(TCommandRun& run, const std::vector<std::string>& names)
{
    // The index is the first operand too many: with two names and three operands it is
    // operands[2].
    if (run.operands.size() > names.size())
        return run.console.Usage(Format(Tr("unexpected argument '%s'"), run.operands[names.size()].c_str()));
    if (run.operands.size() < names.size()) {
        // Operands fill the names from the left, so the names past their count are the missing
        // ones.
        const std::vector<std::string> missing(names.begin() + std::ptrdiff_t(run.operands.size()), names.end());
        return run.console.Usage(Format(Tr("missing %s"), ListText(missing).c_str()));
    }
    return std::nullopt;
}

namespace {

// `last` joins the last two items ("%s and %s"), commas the others.
std::string JoinText(const std::vector<std::string>& items, const char* last)
{
    if (items.empty())
        return {};
    std::string head = items.front();
    // Stops before the last item, which `last` joins: A, B, C becomes "A, B" here and "A, B and C"
    // at the end.
    for (size_t i = 1; i + 1 < items.size(); ++i)
        head = Format(Tr("%s, %s"), head.c_str(), items[i].c_str());
    if (items.size() == 1)
        return head;
    return Format(last, head.c_str(), items.back().c_str());
}

}  // namespace

std::string ListText(const std::vector<std::string>& items)
{
    return JoinText(items, Tr("%s and %s"));
}

std::string ChoiceText(const std::vector<std::string>& items)
{
    return JoinText(items, Tr("%s or %s"));
}

std::optional<uint32_t> ParseWholeNumber(std::string_view text, int base, uint32_t most)
{
    uint32_t value = 0;
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Comparing `next` with the end refuses trailing characters such as "12x", which from_chars
    // would accept as 12. It takes no sign, leading space or 0x prefix for an unsigned value, and
    // reports overflow as an error.
    if (text.empty() || error != std::errc() || next != text.data() + text.size() || value > most)
        return std::nullopt;
    return value;
}
