#include "apps/script/headless_host.h"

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

HeadlessHost::HeadlessHost(const HostSettings& settings) : game_(platformOptions(settings), settings.seed) {}

}  // namespace script
