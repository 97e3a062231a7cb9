// The command line of `plivet`, read with CLI11: commands, their options
// and the words between them. Each command adds itself in its own file, in
// a function that declares its options on the CLI::App it is given:
//
//   void AddInfoCommand(TCommandLine& line)
//   {
//       auto json = std::make_shared<bool>(false);
//       CLI::App& app = line.Add({"info", N_("print what a shape file holds"), kUsage},
//                                [json](TCommandRun& run) { return RunInfo(run, *json); });
//       app.add_flag("--json", *json);
//   }
//
// What every command gets without asking: -h/--help anywhere before "--"
// (prints its usage text and ends with 0, whatever else is wrong),
// -q/--quiet and -v/--verbose, `--opt value` and `--opt=value`, "--" to
// end the options, and the words that are not options in
// TCommandRun::operands, in order (those after "--" too). Options take
// their value as text and the command converts it, so that every complaint
// is worded by us (OptionValues.h); an option given twice keeps the last.
// Mistakes end with exit status 2 and one line naming them, with a guess
// at what was meant ("did you mean '--angle'?").
#pragma once

#include "Console.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Texts in English, translated when shown (imaging/Translate.h).
struct TCommandInfo {
    const char* name;
    const char* summary;  // one line for 'plivet --help'
    const char* usage;    // the whole of 'plivet NAME --help'
};

struct TCommandRun {
    std::vector<std::string> operands;
    TConsole& console;
};

using TCommandBody = std::function<int(TCommandRun&)>;

class TCommandLine {
public:
    TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Listed by --help in the order added.
    CLI::App& Add(const TCommandInfo& info, TCommandBody body);

    // Reads the arguments and runs the command; the process's exit status.
    int Run(int argc, char** argv);

private:
    struct TCommand {
        TCommandInfo info;
        TCommandBody body;
        CLI::App* app;
        std::vector<std::string> operands;
    };

    int RunParsed(std::vector<std::string> words, const std::vector<std::string>& afterDashes);
    int PrintHelp(const std::vector<std::string>& words);
    void PrintUsage(FILE* out) const;
    int PrintVersion() const;
    int ParseMistake(const CLI::ParseError& error, const CLI::App& app, TConsole& console) const;
    int UnknownOption(const std::string& word, const CLI::App& app, TConsole& console) const;
    int UnknownCommand(const std::string& name, TConsole& console) const;
    TCommand* Find(const std::string& name);
    std::vector<std::string> CommandNames() const;

    CLI::App root_;
    std::vector<std::unique_ptr<TCommand>> commands_;
    bool quiet_ = false;
    bool verbose_ = false;
};

// The names an app's options answer to, "--angle" and "-o" alike.
std::vector<std::string> OptionNames(const CLI::App& app);
