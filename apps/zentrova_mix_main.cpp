// zentrova-mix: listens to the game's mix the way a player hears it.
//
//   zentrova-mix record --part all|effects|music --wav FILE [runner options] SCRIPT
//       plays a scenario script in real time with the sound going out through OpenAL Soft's wave
//       writer into FILE (48 kHz stereo float), only the part of the sounds asked for
//   zentrova-mix meter FILE.wav...
//       the integrated loudness and true peak of recordings
//   zentrova-mix check [--keep DIR] SCRIPT
//       records the whole mix, the effects alone and the music alone of one script side by side,
//       prints the figures and checks them against the mix goals (see apps/mix/mix_goals.cpp)
//
// Exit status: 0, 1 when a goal is missed or a recording failed, 2 for a bad command line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/mix/loudness.h"
#include "apps/mix/mix_goals.h"
#include "apps/mix/realtime_host.h"
#include "apps/script/runner.h"
#include "zentrova_version.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: zentrova-mix record --part all|effects|music --wav FILE [runner options] SCRIPT\n"
    "       zentrova-mix meter FILE.wav...\n"
    "       zentrova-mix check [--keep DIR] SCRIPT\n"
    "       zentrova-mix --help | --version";

int usage(const std::string& error) {
    std::cerr << "zentrova-mix: " << error << " (--help lists the commands)\n";
    return 2;
}

fs::path self() {
    std::error_code e;
    const fs::path p = fs::read_symlink("/proc/self/exe", e);
    return e ? fs::path("zentrova-mix") : p;
}

int record(int argc, char** argv) {
    std::string wav;
    mix::Part part = mix::Part::Everything;
    std::vector<const char*> rest{"zentrova-mix"};
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--wav" && i + 1 < argc) {
            wav = argv[++i];
        } else if (arg == "--part" && i + 1 < argc) {
            const std::string_view p = argv[++i];
            if (p == "all")
                part = mix::Part::Everything;
            else if (p == "effects")
                part = mix::Part::Effects;
            else if (p == "music")
                part = mix::Part::Music;
            else
                return usage("unknown part " + std::string(p));
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (wav.empty()) return usage("record needs --wav FILE");
    script::CommandLine line;
    const auto options = script::commandLineOptions("zentrova-mix record", line);
    if (const auto exit = options.handle(int(rest.size()), rest.data(), std::cout, std::cerr)) return *exit;
    if (!line.scriptPath) return usage("record needs a SCRIPT");
    std::ifstream file(*line.scriptPath);
    if (!file) return usage("cannot open the script " + *line.scriptPath);

    // OpenAL Soft reads its configuration when the first device opens, which is after this.
    const std::string conf = wav + ".alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\nfrequency = 48000\n"
                        << "[wave]\nfile = " << wav << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::unsetenv("ALSOFT_DRIVERS");
    script::Runner runner(line.options, std::cout, std::cerr, [part](const script::HostSettings& s) {
        return std::make_unique<mix::RealTimeHost>(s, part);
    });
    const int status = runner.run(file);
    std::error_code ignored;
    fs::remove(conf, ignored);
    return status;
}

std::optional<mix::Signal> load(const std::string& path) {
    std::string error;
    auto signal = mix::readWav(path, error);
    if (!signal) std::cerr << error << '\n';
    return signal;
}

int meter(int argc, char** argv) {
    if (argc == 0) return usage("meter needs a FILE.wav");
    int status = 0;
    for (int i = 0; i < argc; ++i) {
        const auto signal = load(argv[i]);
        if (!signal) {
            status = 1;
            continue;
        }
        const mix::Loudness l = mix::measure(*signal);
        std::printf("%s: integrated-lufs=%.1f true-peak-dbtp=%.1f seconds=%.1f\n", argv[i], l.integrated, l.truePeak,
                    signal->seconds());
    }
    return status;
}

int check(int argc, char** argv) {
    std::string keep, scriptPath;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else if (scriptPath.empty() && !arg.starts_with("--"))
            scriptPath = argv[i];
        else
            return usage("unknown argument " + std::string(arg));
    }
    if (scriptPath.empty()) return usage("check needs a SCRIPT");
    char pattern[] = "/tmp/zentrova-mix-XXXXXX";
    const char* made = keep.empty() ? ::mkdtemp(pattern) : keep.c_str();
    if (!made) return usage("no temporary folder");
    const fs::path folder = made;
    fs::create_directories(folder);

    // The three recordings run side by side: each process has its own OpenAL and wave file.
    const std::string program = self().string();
    const char* parts[3] = {"all", "effects", "music"};
    std::vector<pid_t> children;
    for (const char* part : parts) {
        const std::string wav = (folder / (std::string(part) + ".wav")).string();
        std::vector<std::string> args{program, "record", "--part", part, "--wav", wav, scriptPath};
        std::vector<char*> argvChild;
        for (std::string& a : args) argvChild.push_back(a.data());
        argvChild.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argvChild.data(), environ) == 0)
            children.push_back(pid);
        posix_spawn_file_actions_destroy(&actions);
    }
    bool recorded = children.size() == 3;
    for (pid_t pid : children) {
        int status = 0;
        recorded = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && recorded;
    }
    std::optional<mix::Signal> whole, effects, music;
    if (recorded) {
        whole = load((folder / "all.wav").string());
        effects = load((folder / "effects.wav").string());
        music = load((folder / "music.wav").string());
    }
    if (keep.empty()) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    if (!whole || !effects || !music) {
        std::cerr << "zentrova-mix: a recording failed\n";
        return 1;
    }
    const mix::MixFigures figures = mix::measureMix(*whole, *effects, *music);
    std::cout << mix::describe(figures);
    const auto missed = mix::missedGoals(figures);
    for (const std::string& m : missed) std::cerr << "goal missed: " << m << '\n';
    return missed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::cout << kUsage << '\n';
        return 0;
    }
    if (command == "--version") {
        std::cout << "zentrova-mix " << zentrova::kVersion << '\n';
        return 0;
    }
    if (command == "record") return record(argc - 2, argv + 2);
    if (command == "meter") return meter(argc - 2, argv + 2);
    if (command == "check") return check(argc - 2, argv + 2);
    if (command.empty()) return usage("no command");
    return usage(std::string(command.front() == '-' ? "unknown option '" : "unknown command '") + std::string(command) +
                 "'");
}
