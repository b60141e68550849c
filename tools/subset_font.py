#!/usr/bin/python3
"""Cuts the game font down to the characters the game can show.

    subset_font.py FONT OUTPUT FONT_ATLAS_SOURCE SOURCE_DIR...

The game shows printable ASCII (every number, name and text it makes) and whatever else its string
literals hold; the string literals of every C++ file under the source folders are read for that.
The symbols the font atlas carries beyond ASCII (its kExtras table) stay too, where the font has
them. Fails, naming the file and line, when a text needs a character the font does not have.
"""
import logging
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)", re.S)


def string_literals(text):
    """(line, contents) of every string literal in C++ source text, comments skipped."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = ")" + text[i + 2:open_paren] + '"'
            end = text.find(delimiter, open_paren)
            end = n if end < 0 else end
            yield line, text[open_paren + 1:end]
            line += text.count("\n", i, end)
            i = end + len(delimiter)
        elif c == "'" and not (i > 0 and text[i - 1].isalnum()):  # a character literal, not a digit separator
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            yield line, text[i + 1:j]
            i = j + 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield line, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def unescape(literal):
    def one(match):
        body = match.group(1)
        return chr(int(body[1:], 16)) if body[0] in "uU" and len(body) > 1 else ""
    return ESCAPE.sub(one, literal)


def atlas_extras(source):
    """The code points of the kExtras table in the font atlas's source."""
    table = re.search(r"kExtras\[\]\s*=\s*\{(.*?)\};", pathlib.Path(source).read_text(encoding="utf-8"), re.S)
    if not table:
        raise SystemExit(f"{source}: no kExtras table")
    body = re.sub(r"//[^\n]*", "", table.group(1))
    return [int(v, 16) for v in re.findall(r"0x([0-9a-fA-F]+)", body)]


def main(font_path, output, atlas_source, *source_dirs):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it cannot cut are dropped, fine here
    needed = {chr(c): "printable ASCII" for c in range(0x20, 0x7F)}
    for folder in source_dirs:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for line, literal in string_literals(path.read_text(encoding="utf-8")):
                for ch in unescape(literal):
                    if ord(ch) >= 0x80:
                        needed.setdefault(ch, f"{path}:{line}")

    # The original's modification time stays: a build makes the same bytes every time.
    font = TTFont(font_path, recalcTimestamp=False)
    cmap = font.getBestCmap()
    missing = [(ch, where) for ch, where in needed.items() if ord(ch) not in cmap]
    if missing:
        for ch, where in missing:
            print(f"{where}: the font {font_path} has no glyph for {ch!r} (U+{ord(ch):04X})", file=sys.stderr)
        return 1

    options = subset.Options()
    options.layout_features = ["kern"]  # the text layout reads pair kerning from GPOS
    options.hinting = False             # drawn from a distance field, never hinted
    options.name_IDs = ["*"]            # the font's names and licence stay with it
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    extras = [c for c in atlas_extras(atlas_source) if c in cmap]
    subsetter.populate(unicodes=[ord(ch) for ch in needed] + extras)
    subsetter.subset(font)
    font.save(output)
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
