// The commands of `plivet`, each in its own file, in the order of --help.
// Each adds itself and its options to the command line (CommandLine.h).
#pragma once

class TCommandLine;

void AddInfoCommand(TCommandLine& line);
void AddPackCommand(TCommandLine& line);
void AddDeformCommand(TCommandLine& line);
void AddShapesCommand(TCommandLine& line);
void AddTraceCommand(TCommandLine& line);
void AddCompileCommand(TCommandLine& line);
void AddMakeShapeCommand(TCommandLine& line);
