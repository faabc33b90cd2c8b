#!/usr/bin/python3
"""The web page's font: DejaVu Sans cut down to the characters that the game can draw.

The characters are read from the game's sources on every build: printable ASCII (numbers, and
the '?' drawn for a character the font lacks) and every character of their string literals, so
that a new text brings its glyphs along. The cut keeps the font's names, its licence (name 13)
and the licence's address (name 14) among them, and its hinting; it drops the layout tables,
which a glyph drawn alone never uses.

    subset_font.py --font WHOLE.ttf --output PAGE.ttf SOURCE...   cut the font
    subset_font.py --font WHOLE.ttf --check PAGE.ttf SOURCE...    check a cut font

Either way it fails, naming the character and the file, when a text of the sources has a
character that the font lacks or that the cut font does not hold. Needs fontTools (Debian's
python3-fonttools).
"""

import argparse
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

PRINTABLE_ASCII = range(0x20, 0x7F)
LICENCE_NAMES = (13, 14)
SIMPLE_ESCAPES = {
    "n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
    "\\": "\\", "'": "'", '"': '"', "?": "?",
}


def escape(text, at):
    """The bytes of the escape sequence at text[at] (just after its backslash), and where it ends."""
    c = text[at]
    if c in SIMPLE_ESCAPES:
        return SIMPLE_ESCAPES[c].encode(), at + 1
    if c == "x":
        end = at + 1
        while end < len(text) and text[end] in "0123456789abcdefABCDEF":
            end += 1
        return bytes([int(text[at + 1:end], 16) & 0xFF]), end
    if c in "01234567":
        end = at
        while end < at + 3 and end < len(text) and text[end] in "01234567":
            end += 1
        return bytes([int(text[at:end], 8) & 0xFF]), end
    if c in "uU":
        digits = 4 if c == "u" else 8
        return chr(int(text[at + 1:at + 1 + digits], 16)).encode(), at + 1 + digits
    return c.encode(), at + 1


def quoted(text, at, quote):
    """The characters of the literal that opens at text[at], and where it ends."""
    value = bytearray()
    i = at + 1
    while i < len(text) and text[i] != quote and text[i] != "\n":
        if text[i] == "\\":
            part, i = escape(text, i + 1)
            value += part
        else:
            value += text[i].encode()
            i += 1
    return value.decode("utf-8", errors="replace"), i + 1


def raw(text, at):
    """The characters of the raw literal R"delimiter(...)delimiter" whose quote is at text[at]."""
    opening = text.index("(", at)
    closing = ")" + text[at + 1:opening] + '"'
    end = text.index(closing, opening)
    return text[opening + 1:end], end + len(closing)


def literals(text):
    """Every string and character literal of a C++ source, comments left out."""
    found = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = len(text) if i < 0 else i + 2
        elif text[i] == '"' and i > 0 and text[i - 1] == "R":
            value, i = raw(text, i)
            found.append(value)
        elif text[i] == '"' or (text[i] == "'" and not (i > 0 and text[i - 1].isalnum())):
            value, i = quoted(text, i, text[i])
            found.append(value)
        else:
            i += 1
    return found


def wanted_characters(sources):
    """Each code point the game can draw, with the first source that has it in a text."""
    wanted = {code: "printable ASCII" for code in PRINTABLE_ASCII}
    for source in sources:
        with open(source, encoding="utf-8") as file:
            for literal in literals(file.read()):
                for character in literal:
                    if ord(character) >= 0x20 and ord(character) != 0x7F:
                        wanted.setdefault(ord(character), source)
    return wanted


def lacking(font, wanted):
    """Lines naming each wanted character that the font has no glyph for."""
    cmap = font.getBestCmap()
    return ["U+%04X %r (%s)" % (code, chr(code), where)
            for code, where in sorted(wanted.items()) if code not in cmap]


def licence_differs(whole, cut):
    return [number for number in LICENCE_NAMES
            if cut["name"].getDebugName(number) != whole["name"].getDebugName(number)]


def cut_font(whole_path, wanted, output):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.layout_features = []
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "MATH"]
    font = subset.load_font(whole_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted.keys())
    subsetter.subset(font)
    subset.save_font(font, output, options)


def fail(what, lines):
    print("subset_font.py: " + what + ":\n  " + "\n  ".join(lines), file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, help="the whole font")
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--output", help="the cut font to write")
    action.add_argument("--check", help="a cut font to check")
    parser.add_argument("sources", nargs="+", help="the game's sources")
    arguments = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)

    wanted = wanted_characters(arguments.sources)
    whole = TTFont(arguments.font, lazy=True)
    missing = lacking(whole, wanted)
    if missing:
        fail(arguments.font + " has no glyph for these characters of the game's texts", missing)
    if arguments.output:
        cut_font(arguments.font, wanted, arguments.output)
    cut_path = arguments.output or arguments.check
    cut = TTFont(cut_path, lazy=True)
    missing = lacking(cut, wanted)
    if missing:
        fail(cut_path + " lacks these characters of the game's texts", missing)
    differing = licence_differs(whole, cut)
    if differing:
        fail(cut_path + " does not keep the font's licence", ["name %d" % n for n in differing])


if __name__ == "__main__":
    main()
