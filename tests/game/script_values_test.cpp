// How the scenario runner prints values and reads its command line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/script/runner.h"
#include "apps/script/value.h"

namespace {

TEST(ScriptValues, FloatsPrintIntegralWithoutPointElseSixDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {38, "38"},       {-5, "-5"},         {22.5, "22.5"},       {0.1f, "0.1"},   {-0.0, "0"},
        {1.0 / 3, "0.333333"}, {123456.7, "123457"}, {1e20, "1e+20"}, {-0.25f, "-0.25"}, {NAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(script::formatFloat(c.value), c.text) << c.value;
}

TEST(ScriptValues, ColoursAndVectorsAndContainers) {
    EXPECT_EQ(script::format(script::toValue(engine::Color{1, 0.5f, 0.1234f, 0})), "1,0.5,0.123,0");
    EXPECT_EQ(script::format(script::toValue(engine::Color{-0.0001f, 1, 1, 1})), "0,1,1,1");
    EXPECT_EQ(script::format(script::toValue(engine::Vec3{1, -2.5f, 0})), "1,-2.5,0");
    const std::vector<int> list{4, 5, 6};
    const script::Value v = script::toValue(list);
    EXPECT_EQ(script::format(v), "3");
    EXPECT_EQ(script::format(std::get<script::List>(v.v).at(2)), "6");
    EXPECT_EQ(script::format(script::toValue(static_cast<engine::Object*>(nullptr))), "null");
    EXPECT_EQ(script::format(script::toValue(game::IntList{})), "null");
}

TEST(ScriptValues, StringsStayOnOneLine) {
    EXPECT_EQ(script::format(script::toValue(std::string("Mission\nAccomplished \\o/"))),
              "Mission\\nAccomplished \\\\o/");
}

TEST(ScriptCommandLine, OptionsAndScript) {
    const char* argv[] = {"zentrova-script", "--seed", "7", "--store", "/tmp/x", "--screen", "1081x2341",
                          "--memory", "2048", "run.zs"};
    std::string error;
    const auto line = script::parseCommandLine(10, argv, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->options.seed, 7u);
    EXPECT_EQ(line->options.storeFolder, "/tmp/x");
    EXPECT_EQ(line->options.width, 1081);
    EXPECT_EQ(line->options.height, 2341);
    EXPECT_EQ(line->options.memoryMB, 2048);
    EXPECT_EQ(line->scriptPath, "run.zs");

    const char* bare[] = {"zentrova-script"};
    const auto defaults = script::parseCommandLine(1, bare, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->options.seed, 1u);
    EXPECT_FALSE(defaults->options.storeFolder);
    EXPECT_FALSE(defaults->scriptPath);
}

TEST(ScriptCommandLine, BadOptionsAreRefused) {
    const std::vector<std::vector<const char*>> cases = {
        {"--seed"},           {"--seed", "x"},      {"--seed", "-1"},   {"--screen", "1080"},
        {"--screen", "0x5"},  {"--screen", "axb"},  {"--memory", "0"},  {"--frobnicate"},
        {"a.zs", "b.zs"},     {"--store", ""},
    };
    for (const auto& args : cases) {
        std::vector<const char*> argv{"zentrova-script"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string error;
        EXPECT_FALSE(script::parseCommandLine(static_cast<int>(argv.size()), argv.data(), error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
