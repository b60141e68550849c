// zentrova-script: runs a scenario script (a file, or standard input) against the whole game on
// the headless platform and prints what it reads. Exit status 0, or 2 for a bad command line or a
// failing script line.
#include <fstream>
#include <iostream>

#include "apps/script/runner.h"

int main(int argc, char** argv) {
    script::CommandLine line;
    if (const auto exit = script::commandLineOptions("zentrova-script", line).handle(argc, argv, std::cout, std::cerr))
        return *exit;
    script::Runner runner(line.options, std::cout, std::cerr);
    if (!line.scriptPath) return runner.run(std::cin);
    std::ifstream file(*line.scriptPath);
    if (!file) {
        std::cerr << "zentrova-script: cannot open the script " << *line.scriptPath << '\n';
        return 2;
    }
    return runner.run(file);
}
