// zentrova-contact-sheet: writes a PNG of every generated picture at the size it is drawn at on a
// screen of the given size (the play area of that screen decides), for a look at all of them.
//
//   zentrova-contact-sheet [--screen WxH] OUTPUT.png
#include <cstdio>
#include <string>
#include <string_view>

#include "apps/tool_options.h"
#include "content/contact_sheet.h"
#include "engine/scene.h"
#include "platform/desktop/png_writer.h"

namespace {

const tool::Usage kUsage{"zentrova-contact-sheet", "usage: zentrova-contact-sheet [--screen WxH] OUTPUT.png"};

}  // namespace

int main(int argc, char** argv) {
    int width = 1080, height = 1920;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") tool::fail(kUsage, "");
        if (arg == "--screen") {
            if (i + 1 >= argc || std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                tool::fail(kUsage, "--screen wants WxH, e.g. 1080x1920");
            ++i;
        } else if (!arg.empty() && arg[0] == '-') {
            tool::fail(kUsage, "unknown option " + std::string(arg));
        } else if (output.empty()) {
            output = arg;
        } else {
            tool::fail(kUsage, "one output file only");
        }
    }
    if (output.empty()) tool::fail(kUsage, "no output file");

    const engine::Rect area = engine::Camera{}.playArea(width, height);
    content::setScreen({int(area.w + 0.5f), int(area.h + 0.5f)});
    const content::ContactSheet sheet = content::contactSheet(content::library());
    if (!platform::writePng(output, sheet.picture.width, sheet.picture.height, sheet.picture.rgba.data())) {
        std::fprintf(stderr, "zentrova-contact-sheet: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("contact-sheet=%s width=%d height=%d pictures=%zu play-area=%dx%d\n", output.c_str(), sheet.picture.width,
                sheet.picture.height, sheet.places.size(), int(area.w + 0.5f), int(area.h + 0.5f));
    return 0;
}
