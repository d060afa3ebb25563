// Brindle Arcade entry point: parses the command line and runs the front end.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "FrontEnd.h"

int main(int argc, char** argv) {
    Arcade::Options options;
    std::string error;
    if (!Arcade::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.Help) {
        std::fputs(Arcade::UsageText().c_str(), stdout);
        return 0;
    }
    return Arcade::RunArcade(options);
}
