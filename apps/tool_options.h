#pragma once
// The command line every program of the game shares: options declared with their help, then one
// parse. --help prints the usage and the options, --version the version (both exit 0); an unknown
// option, a missing or bad value or a stray word prints one line and exits 2.
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// A value its option cannot take; the message says why ("'x' is not a number").
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest seed an option takes.
inline constexpr long long kMaxSeed = 0x7fffffffffffffff;

// The whole of text as an integer in [min, max], or BadValue.
long long integer(std::string_view text, long long min, long long max);
// The whole of text as a finite decimal number in [min, max], or BadValue.
double number(std::string_view text, double min, double max);

class OptionParser {
public:
    // program: the name it is started by ("zentrova-soak"); summary: one line on what it does.
    OptionParser(std::string program, std::string summary);

    // An option without a value.
    OptionParser& flag(std::string name, std::string help, std::function<void()> set);
    // An option with a value (named valueName in the help); set may throw BadValue.
    OptionParser& option(std::string name, std::string valueName, std::string help,
                         std::function<void(std::string_view)> set);
    // An option with `count` values ("--script L M").
    OptionParser& option(std::string name, std::string valueName, std::string help, int count,
                         std::function<void(const std::vector<std::string_view>&)> set);
    // An option that hands every word after it to take, unparsed (a mode with options of its own).
    OptionParser& rest(std::string name, std::string valueName, std::string help,
                       std::function<void(const std::vector<std::string>&)> take);
    // Words that are not options, at most `most` of them; without this, any is an error.
    OptionParser& operands(std::string valueName, std::string help, int most,
                           std::function<void(std::string_view)> take);

    enum class Outcome { Run, Help, Version, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        std::string error;  // for Error: what is wrong, in one line
    };
    // Reads argv[1..argc-1], calling the handlers; prints nothing.
    Result parse(int argc, const char* const* argv) const;

    // parse(), then what the outcome prints: nothing to go on with (nullopt), else the exit code
    // once the help or version (on out) or the error line (on err) is printed.
    std::optional<int> handle(int argc, const char* const* argv, std::ostream& out, std::ostream& err) const;

    std::string usage() const;  // "usage: PROGRAM [--name VALUE]... [OPERAND]"
    std::string help() const;   // the usage, the summary and one line per option

private:
    enum class Kind { Flag, Value, Rest };
    struct Option {
        std::string name;
        std::string valueName;
        std::string help;
        Kind kind;
        int count = 0;  // values of a Value option
        std::function<void()> set;
        std::function<void(const std::vector<std::string_view>&)> setValues;
        std::function<void(const std::vector<std::string>&)> takeRest;
    };
    const Option* find(std::string_view name) const;

    std::string program_;
    std::string summary_;
    std::vector<Option> options_;
    std::string operandName_;
    std::string operandHelp_;
    int mostOperands_ = 0;
    std::function<void(std::string_view)> takeOperand_;
};

}  // namespace tool
