/*
 * Makes the headless game from the settings, passing the seed separately because headlessOptions()
 * does not carry it.
 */
#include "apps/script/headless_host.h"

namespace script {

HeadlessHost::HeadlessHost(const HostSettings& settings) : game_(settings.headlessOptions(), settings.seed) {}

}  // namespace script
