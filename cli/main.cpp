// plivet: the command-line front end over the core libraries.
#include "CommandLine.h"
#include "Commands.h"

#include "imaging/Translate.h"

int main(int argc, char** argv)
{
    UseLanguage(LanguageOfEnvironment());
    TCommandLine line;
    AddInfoCommand(line);
    AddPackCommand(line);
    AddDeformCommand(line);
    AddShapesCommand(line);
    AddTraceCommand(line);
    AddCompileCommand(line);
    AddMakeShapeCommand(line);
    return line.Run(argc, argv);
}
