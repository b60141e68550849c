// zentrova-script: runs a scenario script (a file, or standard input) against the whole game on
// the headless platform and prints what it reads. Exit status 0, or 2 for a bad command line or a
// failing script line.
#include <fstream>
#include <iostream>
#include <string>

#include "apps/script/runner.h"

int main(int argc, char** argv) {
    std::string error;
    const auto line = script::parseCommandLine(argc, argv, error);
    if (!line) {
        std::cerr << error << '\n' << script::kUsage << '\n';
        return 2;
    }
    if (line->help) {
        std::cout << script::kUsage << '\n';
        return 0;
    }
    script::Runner runner(line->options, std::cout, std::cerr);
    if (!line->scriptPath) return runner.run(std::cin);
    std::ifstream file(*line->scriptPath);
    if (!file) {
        std::cerr << "cannot open the script " << *line->scriptPath << '\n';
        return 2;
    }
    return runner.run(file);
}
