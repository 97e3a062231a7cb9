/*
 * Turns the program's arguments into one call of a command's body, and every mistake in them into
 * a usage message. Commands are first registered with Add; Run then cuts off the words after "--",
 * answers requests for help before anything is parsed, and passes the rest to RunParsed. There
 * CLI11 does the parsing, but unknown words are let through and judged afterwards, so that the
 * messages can name the command and suggest a near match. The root and all commands share one
 * quiet and one verbose flag, so these work on either side of the command's name.
 */
#include "CommandLine.h"

#include "ExitStatus.h"
#include "Suggestion.h"
#include "imaging/ProductNotice.h"
#include "imaging/Translate.h"
#include "outline/DebugLines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

bool IsHelp(const std::string& word)
{
    return word == "-h" || word == "--help";
}

// The first word that is not an option: the command's name.
std::vector<std::string>::const_iterator CommandWord(const std::vector<std::string>& words)
{
    return std::find_if(words.begin(), words.end(), [](const std::string& w) { return !w.starts_with('-'); });
}

// Both forms of the options every app takes.
void AddCommonOptions(CLI::App& app, bool& quiet, bool& verbose)
{
    // Called without a name this removes CLI11's own help flag; Run looks for -h and --help
    // itself.
    app.set_help_flag();
    // Unknown words are then kept in remaining() instead of ending the parse with an error, which
    // is what lets RunParsed word the complaint.
    app.allow_extras();
    // The defaults apply only to options added later, so this must come before the first flag.
    // TakeLast makes a repeated option keep its last value instead of being an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("-q,--quiet", quiet);
    app.add_flag("-v,--verbose", verbose);
}

std::string WithSuggestion(std::string what, const std::string& suggestion)
{
    if (suggestion.empty())
        return what;
    return Format(Tr("%s; did you mean '%s'?"), what.c_str(), suggestion.c_str());
}

// "--shape: 1 required TEXT missing": CLI11 names the option first.
const CLI::Option* OptionNamedIn(const CLI::App& app, const std::string& message)
{
    for (const CLI::Option* option : app.get_options()) {
        // The colon is part of the match, so an option is not taken for a longer one that starts
        // the same way. The positional "operands" has no dashes and is passed over.
        if (!option->get_positional() && message.starts_with(option->get_name() + ":"))
            return option;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> OptionNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        // CLI11 stores names without their dashes, so they are put back here: "-q,--quiet" yields
        // "--quiet" and then "-q". A positional has neither kind of name and adds nothing.
        for (const std::string& n : option->get_lnames())
            names.push_back("--" + n);
        for (const std::string& n : option->get_snames())
            names.push_back("-" + n);
    }
    return names;
}

TCommandLine::TCommandLine()
{
    AddCommonOptions(root_, quiet_, verbose_);
    root_.add_flag("--version");
    // One command a run: a later word that names another command is an operand.
    root_.require_subcommand(0, 1);
}

CLI::App& TCommandLine::Add(const TCommandInfo& info, TCommandBody body)
{
    // Each command has its own heap block because CLI11 keeps a reference to its operands; growing
    // commands_ then moves only the pointers, and that reference stays good.
    auto command = std::make_unique<TCommand>();
    command->info = info;
    command->body = std::move(body);
    // The app belongs to root_; the command holds a plain pointer to it.
    command->app = root_.add_subcommand(info.name);
    AddCommonOptions(*command->app, quiet_, verbose_);
    command->app->add_option("operands", command->operands);
    commands_.push_back(std::move(command));
    return *commands_.back()->app;
}

int TCommandLine::Run(int argc, char** argv)
{
    // Skips the program's name; min keeps the range valid and empty if argc is 0.
    std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    const auto dashes = std::find(words.begin(), words.end(), "--");
    // Copied before the erase below, which removes "--" and everything after it. "trace -q --
    // -old" leaves trace and -q in words and -old here; without "--" this is empty.
    const std::vector<std::string> afterDashes(dashes == words.end() ? dashes : dashes + 1, words.end());
    words.erase(dashes, words.end());

    const auto command = CommandWord(words);
    // Only words before "--" count, so a file named --help can still be given after it. Testing
    // before the parse lets help be printed even when other options are wrong.
    if (std::any_of(words.begin(), words.end(), IsHelp) || (command != words.end() && *command == "help"))
        return PrintHelp(words);
    // Only an entirely empty command line gets the full usage. Options or file names without a
    // command go on to RunParsed, which says that no command was given.
    if (words.empty() && afterDashes.empty()) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    return RunParsed(std::move(words), afterDashes);
}

int TCommandLine::RunParsed(std::vector<std::string> words, const std::vector<std::string>& afterDashes)
{
    std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
    // The error is copied out of the handler, because reporting it needs the command, which is
    // looked up only after the parse.
    std::optional<CLI::ParseError> mistake;
    try {
        root_.parse(words);
    } catch (const CLI::ParseError& error) {
        mistake = error;
    }
    // The command is known even when its options were wrong: it names the help to read.
    const std::vector<CLI::App*> parsed = root_.get_subcommands();
    // get_subcommands lists the commands met in this parse, at most one by the constructor's
    // limit. With none the pointer is null, and the messages below fall back on the root.
    TCommand* command = parsed.empty() ? nullptr : Find(parsed.front()->get_name());
    TConsole console(command ? command->info.name : "", quiet_);
    if (mistake)
        return ParseMistake(*mistake, command ? *command->app : root_, console);

    // These are the words the root could not place itself; a command's own leftovers are checked
    // further down.
    const std::vector<std::string> rootExtras = root_.remaining();
    if (!rootExtras.empty()) {
        if (rootExtras.front().starts_with('-'))
            return UnknownOption(rootExtras.front(), root_, console);
        return UnknownCommand(rootExtras.front(), console);
    }
    // Counts only when no command was named; otherwise the command runs.
    if (root_.count("--version") > 0 && !command)
        return PrintVersion();
    if (!command)
        return console.Usage(Tr("no command given"));
    for (const std::string& extra : command->app->remaining()) {
        if (extra.starts_with('-'))
            return UnknownOption(extra, *command->app, console);
    }
    if (verbose_)
        EnableDebugLines();
    TCommandRun run{command->operands, console};
    // Words after "--" came last on the command line, so appending them keeps the order typed.
    // They skip the option check above, which is how a name starting with '-' gets through.
    run.operands.insert(run.operands.end(), afterDashes.begin(), afterDashes.end());
    return command->body(run);
}

int TCommandLine::PrintHelp(const std::vector<std::string>& words)
{
    auto word = CommandWord(words);
    // In "help trace" the topic is the next word that is not an option; in "trace --help" it is
    // the command itself. A bare "help" leaves no topic and prints the list.
    if (word != words.end() && *word == "help")
        word = std::find_if(word + 1, words.end(), [](const std::string& w) { return !w.starts_with('-'); });
    if (word == words.end()) {
        PrintUsage(stdout);
        return kExitOk;
    }
    const TCommand* command = Find(*word);
    if (!command) {
        TConsole console("", quiet_);
        return UnknownCommand(*word, console);
    }
    std::fputs(Tr(command->info.usage), stdout);
    return kExitOk;
}

void TCommandLine::PrintUsage(FILE* out) const
{
    std::fputs(Tr("usage: plivet [-q | -v] COMMAND [OPTIONS] [ARGS]\n\ncommands:\n"), out);
    // Names are padded to 10 characters, just the length of "make-shape"; a longer name would push
    // its summary out of the column.
    for (const auto& c : commands_)
        std::fprintf(out, "  %-10s %s\n", c->info.name, Tr(c->info.summary));
    std::fputs(Tr("\n"
                  "'plivet help COMMAND' or 'plivet COMMAND --help' describes one command;\n"
                  "'plivet --version' prints the version and the licence.\n"
                  "\n"
                  "  -q, --quiet    print nothing but errors (and the results asked for)\n"
                  "  -v, --verbose  print debug lines (timings, tracing attempts) on standard\n"
                  "                 error, as PLIVET_DEBUG=1 does\n"
                  "  --             end of the options: every later word is a file name\n"),
               out);
}

int TCommandLine::PrintVersion() const
{
    std::fputs(VersionNotice("plivet").c_str(), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitUnwritable;
}

int TCommandLine::ParseMistake(const CLI::ParseError& error, const CLI::App& app, TConsole& console) const
{
    // Options take text, so a missing value is the one mistake CLI11 finds itself.
    if (const CLI::Option* option = OptionNamedIn(app, error.what()); option && error.get_name() == "ArgumentMismatch")
        return console.Usage(Format(Tr("%s needs %s"), option->get_name().c_str(), Tr(option->get_type_name().c_str())));
    return console.Usage(Format(Tr("cannot read the command line: %s"), error.what()));
}

int TCommandLine::UnknownOption(const std::string& word, const CLI::App& app, TConsole& console) const
{
    std::string what = Format(Tr("unknown option '%s'"), word.c_str());
    std::error_code error;
    // A file whose name starts with '-' goes after "--".
    if (std::filesystem::exists(word, error))
        return console.Usage(Format(Tr("%s; to name the file %s, put it after '--'"), what.c_str(), word.c_str()));
    // Only the name is compared: "--sed=5" is looked up as "--sed". Without '=' find returns npos
    // and substr keeps the whole word.
    const std::string option = word.substr(0, word.find('='));
    return console.Usage(WithSuggestion(std::move(what), NearestName(option, OptionNames(app))));
}

int TCommandLine::UnknownCommand(const std::string& name, TConsole& console) const
{
    return console.Usage(WithSuggestion(Format(Tr("unknown command '%s'"), name.c_str()), NearestName(name, CommandNames())));
}

TCommandLine::TCommand* TCommandLine::Find(const std::string& name)
{
    for (const auto& c : commands_) {
        // Compares the text, not the pointers, since name is a std::string. The result stays valid
        // as long as the command line does, as no command is ever removed.
        if (name == c->info.name)
            return c.get();
    }
    return nullptr;
}

std::vector<std::string> TCommandLine::CommandNames() const
{
    // Run handles "help" itself and it is not in commands_, so it is added here for a mistyped
    // "hlep" to be matched.
    std::vector<std::string> names{"help"};
    for (const auto& c : commands_)
        names.emplace_back(c->info.name);
    return names;
}
