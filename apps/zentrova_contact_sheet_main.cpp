// zentrova-contact-sheet: writes a PNG of every generated picture at the size it is drawn at on a
// screen of the given size (the play area of that screen decides), for a look at all of them.
//
//   zentrova-contact-sheet [--screen WxH] OUTPUT.png
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "apps/tool_options.h"
#include "content/contact_sheet.h"
#include "engine/scene.h"
#include "platform/desktop/png_writer.h"

int main(int argc, char** argv) {
    int width = 1080, height = 1920;
    std::string output;
    tool::OptionParser line("zentrova-contact-sheet",
                            "Writes a PNG of every generated picture at the size it is drawn at on that screen.");
    line.option("--screen", "WxH", "the screen size in pixels (1080x1920)",
                [&](std::string_view v) {
                    const std::size_t x = v.find('x');
                    if (x == std::string_view::npos) throw tool::BadValue("'" + std::string(v) + "' is not WxH");
                    width = static_cast<int>(tool::integer(v.substr(0, x), 1, 100000));
                    height = static_cast<int>(tool::integer(v.substr(x + 1), 1, 100000));
                })
        .operands("OUTPUT.png", "the picture to write", 1, [&](std::string_view v) { output = std::string(v); });
    if (const auto exit = line.handle(argc, argv, std::cout, std::cerr)) return *exit;
    if (output.empty()) {
        std::cerr << "zentrova-contact-sheet: no output file (--help lists the options)\n";
        return 2;
    }

    const engine::Rect area = engine::Camera{}.playArea(width, height);
    content::setScreen({int(area.w + 0.5f), int(area.h + 0.5f)});
    const content::ContactSheet sheet = content::contactSheet(content::library());
    if (!platform::writePng(output, sheet.picture.width, sheet.picture.height, sheet.picture.rgba.data())) {
        std::fprintf(stderr, "zentrova-contact-sheet: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("contact-sheet=%s width=%d height=%d pictures=%zu play-area=%dx%d\n", output.c_str(),
                sheet.picture.width, sheet.picture.height, sheet.places.size(), int(area.w + 0.5f), int(area.h + 0.5f));
    return 0;
}
