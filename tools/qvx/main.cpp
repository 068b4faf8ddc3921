// qvx: inspect and build Quillon unit databases from the command line.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/qvx/commands.h"
#include "tools/qvx/platform.h"

namespace quillon {
namespace {

// One entry of the dispatch table: the name typed as the first argument, the function that
// receives the remaining arguments and the streams, and the usage line shown on errors and for
// help.
struct Command {
    const char* name;
    CommandFunction run;
    const char* usage;
};

// One line per command.
const Command kCommands[] = {
    {"dump", RunDump, "qvx dump [--json] FILE"},
    {"build", RunBuild, "qvx build SOURCE.json... -o FILE.qvx"},
    {"convert", RunConvert,
     "qvx convert FILE [--category NAME] --value X --from UNIT --to UNIT ..."},
    {"all", RunAll, "qvx all FILE --category NAME --value X --from UNIT ... [--filter TEXT]"},
    {"check", RunCheck, "qvx check FILE"},
    {"search", RunSearch, "qvx search FILE TEXT"},
};

// "usage:" precedes the first line and seven spaces indent the others, so every usage line lines
// up under the first.
void PrintUsage(std::ostream& stream) {
    stream << "usage:";
    const char* separator = " ";
    for (const Command& command : kCommands) {
        stream << separator << command.usage << '\n';
        separator = "       ";
    }
}

const Command* FindCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace

int UsageError(CommandIo& io, const std::string& name, const std::string& message,
               const std::string& usage) {
    io.err << "qvx " << name << ": " << message << "\nusage: " << usage << '\n';
    return kExitError;
}
}  // namespace quillon

using namespace quillon;

int main(int argc, char** argv) {
    PrepareConsole();
    try {
        const std::vector<std::string> args = Utf8Arguments(argc, argv);
        // args[0] is the program name, so fewer than two means no command was given.
        if (args.size() < 2) {
            PrintUsage(std::cerr);
            return kExitError;
        }
        if (args[1] == "--help" || args[1] == "-h" || args[1] == "help") {
            PrintUsage(std::cout);
            return kExitOk;
        }
        const Command* command = FindCommand(args[1]);
        if (command == nullptr) {
            std::cerr << "qvx: unknown command '" << args[1] << "'\n";
            PrintUsage(std::cerr);
            return kExitError;
        }
        CommandIo io{std::cout, std::cerr};
        // The command receives only the arguments after its own name.
        const int status = command->run({args.begin() + 2, args.end()}, io);
        // Flushing before testing the stream surfaces a write failure that buffering would hide;
        // such a failure replaces the command's status with an error.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "qvx: could not write the output\n";
            return kExitError;
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "qvx: " << e.what() << '\n';
        return kExitError;
    }
}
