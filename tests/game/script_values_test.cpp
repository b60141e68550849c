// How the scenario runner prints values and reads its command line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/script/runner.h"
#include "apps/script/value.h"

namespace {

// The script tests compare whole lines of output, so a change to this number format changes their
// expected texts as well.
TEST(ScriptValues, FloatsPrintIntegralWithoutPointElseSixDigits) {
    // Six significant digits, not six decimals: 123456.7 rounds to 123457. 0.1f is slightly more
    // than 0.1 as a double, yet prints as 0.1. Negative zero loses its sign, and 1e20 keeps its
    // exponent although it is integral.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {38, "38"},           {-5, "-5"},      {22.5, "22.5"},    {0.1f, "0.1"}, {-0.0, "0"}, {1.0 / 3, "0.333333"},
        {123456.7, "123457"}, {1e20, "1e+20"}, {-0.25f, "-0.25"}, {NAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(script::formatFloat(c.value), c.text) << c.value;
}

// toValue wraps a C++ value and format turns it into text. Colour parts have at most three
// decimals, so 0.1234 gives 0.123 and -0.0001 becomes a plain 0. A list prints its count, and its
// elements are reached through at().
TEST(ScriptValues, ColoursAndVectorsAndContainers) {
    EXPECT_EQ(script::format(script::toValue(engine::Color{1, 0.5f, 0.1234f, 0})), "1,0.5,0.123,0");
    EXPECT_EQ(script::format(script::toValue(engine::Color{-0.0001f, 1, 1, 1})), "0,1,1,1");
    EXPECT_EQ(script::format(script::toValue(engine::Vec3{1, -2.5f, 0})), "1,-2.5,0");
    const std::vector<int> list{4, 5, 6};
    const script::Value v = script::toValue(list);
    EXPECT_EQ(script::format(v), "3");
    EXPECT_EQ(script::format(std::get<script::List>(v.v).at(2)), "6");
    // The cast gives the null pointer a type, which toValue needs to pick its object form.
    EXPECT_EQ(script::format(script::toValue(static_cast<engine::Object*>(nullptr))), "null");
    EXPECT_EQ(script::format(script::toValue(game::IntList{})), "null");
}

// The backslash is doubled as well, so a real line break and a typed backslash followed by n still
// read differently.
TEST(ScriptValues, StringsStayOnOneLine) {
    EXPECT_EQ(script::format(script::toValue(std::string("Mission\nAccomplished \\o/"))),
              "Mission\\nAccomplished \\\\o/");
}

// The runner's options through the shared parser, as zentrova-script reads them.
tool::OptionParser::Result parseScriptLine(std::vector<const char*> args, script::CommandLine& line) {
    // Parsing expects the program name first, as in argv. args is a copy, so the caller's list
    // stays as it was.
    args.insert(args.begin(), "zentrova-script");
    return script::commandLineOptions("zentrova-script", line).parse(static_cast<int>(args.size()), args.data());
}

// The second half parses an empty command line: it is valid, uses seed 1 and leaves the folder and
// script path unset.
TEST(ScriptCommandLine, OptionsAndScript) {
    script::CommandLine line;
    const auto r =
        parseScriptLine({"--seed", "7", "--store", "/tmp/x", "--screen", "1081x2341", "--memory", "2048", "run.zs"},
                        line);
    ASSERT_EQ(r.outcome, tool::OptionParser::Outcome::Run) << r.error;
    EXPECT_EQ(line.options.seed, 7u);
    EXPECT_EQ(line.options.storeFolder, "/tmp/x");
    EXPECT_EQ(line.options.width, 1081);
    EXPECT_EQ(line.options.height, 2341);
    EXPECT_EQ(line.options.memoryMB, 2048);
    EXPECT_EQ(line.scriptPath, "run.zs");

    script::CommandLine defaults;
    ASSERT_EQ(parseScriptLine({}, defaults).outcome, tool::OptionParser::Outcome::Run);
    EXPECT_EQ(defaults.options.seed, 1u);
    EXPECT_FALSE(defaults.options.storeFolder);
    EXPECT_FALSE(defaults.scriptPath);
}

TEST(ScriptCommandLine, BadOptionsAreRefused) {
    const std::vector<std::vector<const char*>> cases = {
        {"--seed"},          {"--seed", "x"},   {"--seed", "-1"}, {"--screen", "1080"}, {"--screen", "0x5"},
        {"--screen", "axb"}, {"--memory", "0"}, {"--frobnicate"}, {"a.zs", "b.zs"},     {"--store", ""},
    };
    // args[0] labels a failure, so each case needs at least one argument. The error must have some
    // text, but its wording is left open.
    for (const auto& args : cases) {
        script::CommandLine line;
        const auto r = parseScriptLine(args, line);
        EXPECT_EQ(r.outcome, tool::OptionParser::Outcome::Error) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

}  // namespace
