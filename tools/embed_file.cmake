# Turns INPUT into a C++ source OUTPUT that defines the bytes as content::embeddedFontData (and its
# size as content::embeddedFontSize).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated at build time from the game's OFL font. Do not edit.\n#include <cstddef>\n#include <cstdint>\nnamespace content {\nextern const std::uint8_t embeddedFontData[];\nextern const std::size_t embeddedFontSize;\nconst std::uint8_t embeddedFontData[] = {\n${bytes}\n};\nconst std::size_t embeddedFontSize = ${size};\n}\n")
