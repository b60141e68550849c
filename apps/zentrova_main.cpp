// The desktop game: the scene in a real window, with sound and the file store.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "content/content.h"
#include "platform/desktop/desktop_platform.h"
#include "scene/game_app.h"

int main() {
    try {
        platform::DesktopPlatform desktop(platform::DesktopOptions{});
        desktop.setFont(content::library().font);
        const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        game::GameApp app(desktop, seed);
        return desktop.run(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrova: %s\n", e.what());
        return 1;
    }
}
