#include "apps/script/headless_host.h"

#include <utility>

namespace script {
namespace {

platform::HeadlessPlatform::Options platformOptions(const HostSettings& settings) {
    platform::HeadlessPlatform::Options options;
    options.storeFolder = settings.storeFolder;
    options.width = settings.width;
    options.height = settings.height;
    options.memoryMB = settings.memoryMB;
    return options;
}

}  // namespace

HeadlessHost::HeadlessHost(const HostSettings& settings) : platform_(platformOptions(settings)) {}

void HeadlessHost::frame(engine::App& app, double seconds) {
    platform_.advanceTime(seconds);
    platform_.takeInput(input_);
    app.frame(seconds, input_);
}

std::vector<std::string> HeadlessHost::takeSoundsPlayed() {
    std::vector<std::string> names;
    for (auto& event : platform_.audio().takeEvents())
        if (event.kind == platform::RecordingAudioDevice::Event::Kind::Play) names.push_back(std::move(event.clipName));
    return names;
}

}  // namespace script
