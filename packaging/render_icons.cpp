// Build-time tool: writes the game's icon in the freedesktop hicolor sizes as PNG files,
//   render_icons FOLDER NAME      ->  FOLDER/hicolor/NxN/apps/NAME.png
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "content/app_icon.h"

// Draws the icon afresh for each size instead of scaling one picture. The first failure ends the
// run with 1, leaving the smaller sizes already written; a wrong argument count gives 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icons FOLDER NAME\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path dir = folder / "hicolor" / (edge + "x" + edge) / "apps";
        // With an error code the call reports failure here instead of throwing; a folder that
        // already exists is no error.
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const engine::Texture icon = content::appIcon(size);
        const std::string file = (dir / (name + ".png")).string();
        // A folder error skips the write and shares its message. Rows are size * 4 bytes, four per
        // pixel: 64 for size 16.
        if (error || !stbi_write_png(file.c_str(), size, size, 4, icon.rgba.data(), size * 4)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
