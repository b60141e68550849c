/*
 * Turns command-line words into handler calls. The declaring calls fill a table of options, and
 * parse walks argv once, looks each word up there and runs the matching handler on the spot, so
 * options must be declared before parsing and words ahead of an error have already taken effect.
 * Value handlers usually convert their text with the checked number functions, whose BadValue
 * becomes an error result naming the option. handle adds the printing and the exit codes on top of
 * parse.
 */
#include "apps/tool_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "zentrova_version.h"

namespace tool {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

long long integer(std::string_view text, long long min, long long max) {
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    // errno is cleared first because strtoll sets it on overflow but does not reset it on success.
    const long long v = s.empty() ? 0 : std::strtoll(s.c_str(), &end, 10);
    // A partly read word such as '12x' leaves end short of the string's end. strtoll skips leading
    // blanks, so a space in front needs its own test.
    if (s.empty() || end != s.c_str() + s.size() || errno != 0 || s.front() == ' ')
        throw BadValue(quoted(text) + " is not an integer");
    if (v < min || v > max)
        throw BadValue(quoted(text) + " is out of range (" + std::to_string(min) + ".." + std::to_string(max) + ")");
    return v;
}

double number(std::string_view text, double min, double max) {
    const std::string s(text);
    char* end = nullptr;
    const double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    // strtod also takes "inf", "nan" and hex: an option means a plain decimal number.
    const bool plain = !s.empty() && s.find_first_not_of("0123456789+-.eE") == std::string::npos;
    // The character test lets '1-2' through, but strtod stops after the 1 and end gives it away.
    // '1e999' overflows to infinity, which isfinite refuses.
    if (!plain || end != s.c_str() + s.size() || !std::isfinite(v)) throw BadValue(quoted(text) + " is not a number");
    if (v < min || v > max) {
        // A stream prints a bound of 0.5 as 0.5, where std::to_string would give 0.500000.
        std::ostringstream range;
        range << quoted(text) << " is out of range (" << min << ".." << max << ")";
        throw BadValue(range.str());
    }
    return v;
}

OptionParser::OptionParser(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

OptionParser& OptionParser::flag(std::string name, std::string help, std::function<void()> set) {
    options_.push_back({std::move(name), "", std::move(help), Kind::Flag, 0, std::move(set), {}, {}});
    return *this;
}

OptionParser& OptionParser::option(std::string name, std::string valueName, std::string help,
                                   std::function<void(std::string_view)> set) {
    // Wrapped as an option of count 1; values[0] exists because parse hands over exactly count
    // words.
    return option(std::move(name), std::move(valueName), std::move(help), 1,
                  [set = std::move(set)](const std::vector<std::string_view>& values) { set(values[0]); });
}

OptionParser& OptionParser::option(std::string name, std::string valueName, std::string help, int count,
                                   std::function<void(const std::vector<std::string_view>&)> set) {
    options_.push_back(
        {std::move(name), std::move(valueName), std::move(help), Kind::Value, count, {}, std::move(set), {}});
    return *this;
}

OptionParser& OptionParser::rest(std::string name, std::string valueName, std::string help,
                                 std::function<void(const std::vector<std::string>&)> take) {
    options_.push_back(
        {std::move(name), std::move(valueName), std::move(help), Kind::Rest, 0, {}, {}, std::move(take)});
    return *this;
}

OptionParser& OptionParser::operands(std::string valueName, std::string help, int most,
                                     std::function<void(std::string_view)> take) {
    operandName_ = std::move(valueName);
    operandHelp_ = std::move(help);
    mostOperands_ = most;
    takeOperand_ = std::move(take);
    return *this;
}

// Names match exactly, and the first declared wins over a duplicate. The pointer refers into
// options_, so declaring another option may invalidate it.
const OptionParser::Option* OptionParser::find(std::string_view name) const {
    for (const Option& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

OptionParser::Result OptionParser::parse(int argc, const char* const* argv) const {
    int operands = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return {Outcome::Help, ""};
        if (arg == "--version") return {Outcome::Version, ""};
        // A lone '-' counts as an operand, while '-5' is looked up as an option unless a preceding
        // option takes it as its value.
        const bool looksLikeOption = arg.size() > 1 && arg.front() == '-';
        if (!looksLikeOption) {
            // With no operands declared the limit is 0, so this returns before the empty
            // takeOperand_ could be called.
            if (operands >= mostOperands_)
                return {Outcome::Error, mostOperands_ == 0 ? "unexpected " + quoted(arg)
                                                           : "too many " + operandName_ + "s (" + quoted(arg) + ")"};
            ++operands;
            takeOperand_(arg);
            continue;
        }
        const Option* o = find(arg);
        if (!o) return {Outcome::Error, "unknown option " + quoted(arg)};
        switch (o->kind) {
            case Kind::Flag: o->set(); break;
            case Kind::Value: {
                // With argc 4 and the option at i = 2, one value fits (argv[3]) but two do not.
                if (i + o->count >= argc) return {Outcome::Error, o->name + " needs " + o->valueName};
                // The words are taken as they stand, even '--help' or a negative number. The views
                // point into argv, so nothing is copied.
                const std::vector<std::string_view> values(argv + i + 1, argv + i + 1 + o->count);
                i += o->count;
                try {
                    o->setValues(values);
                } catch (const BadValue& e) {
                    return {Outcome::Error, o->name + ": " + e.what()};
                }
                break;
            }
            case Kind::Rest: {
                // May be empty when the option comes last. A '--help' in here goes to the handler,
                // since parsing ends with this option.
                std::vector<std::string> rest(argv + i + 1, argv + argc);
                o->takeRest(rest);
                return {Outcome::Run, ""};
            }
        }
    }
    return {Outcome::Run, ""};
}

std::optional<int> OptionParser::handle(int argc, const char* const* argv, std::ostream& out, std::ostream& err) const {
    const Result r = parse(argc, argv);
    switch (r.outcome) {
        case Outcome::Run: return std::nullopt;
        case Outcome::Help: out << help(); return 0;
        case Outcome::Version: out << program_ << ' ' << zentrova::kVersion << '\n'; return 0;
        case Outcome::Error: err << program_ << ": " << r.error << " (--help lists the options)\n"; return 2;
    }
    return 2;
}

std::string OptionParser::usage() const {
    std::string line = "usage: " + program_;
    for (const Option& o : options_) line += " [" + o.name + (o.valueName.empty() ? "" : " " + o.valueName) + "]";
    if (mostOperands_ > 0) line += " [" + operandName_ + "]";
    return line;
}

std::string OptionParser::help() const {
    std::ostringstream out;
    out << usage() << "\n" << summary_ << "\n\n";
    auto row = [&out](const std::string& left, const std::string& text) {
        out << "  " << left;
        // Help texts line up after 22 characters: '--screen WxH' has 12 and gets 10 spaces. A
        // longer left side gets a single space instead.
        for (std::size_t n = left.size(); n < 22; ++n) out << ' ';
        out << (left.size() >= 22 ? " " : "") << text << '\n';
    };
    for (const Option& o : options_) row(o.name + (o.valueName.empty() ? "" : " " + o.valueName), o.help);
    if (mostOperands_ > 0) row(operandName_, operandHelp_);
    row("--help", "print this help and exit");
    row("--version", "print the version and exit");
    return out.str();
}

}  // namespace tool
