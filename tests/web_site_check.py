#!/usr/bin/env python3
"""Checks a family web site written by kinfolio's WEB SITE, and screenshots.

  web_site_check.py site DIR NUMBER...   the site in DIR has a page for each
                                         person NUMBER and is sound
  web_site_check.py colours PNG          prints the number of colours of a
                                         screenshot

A sound site: index.html, style.css and the marker; every page is UTF-8,
well-formed for an HTML parser (every element closed in order) and for an
XML parser (the whole page, and each SVG chart on its own); no page holds a
script, an event attribute or a style attribute; every link names a file of
the site (no scheme, no "//", no "..") that exists, and every "#fragment"
an id of that page. Problems go to standard output, one a line; the exit
code is 1 after any, else 0 with "OK: n pages".
"""
import html.parser
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

VOID = {"meta", "link", "br", "hr", "img", "input", "area", "base", "col", "embed",
        "source", "track", "wbr", "param"}


class PageParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.problems = []
        self.links = []
        self.ids = set()

    def check_attributes(self, tag, attrs):
        for name, value in attrs:
            if name.startswith("on") or name == "style":
                self.problems.append("attribute %s on <%s>" % (name, tag))
            if name == "id":
                self.ids.add(value)
            if name in ("href", "src", "xlink:href", "action") and tag != "svg":
                self.links.append(value or "")
        if tag == "script":
            self.problems.append("a <script> element")

    def handle_starttag(self, tag, attrs):
        self.check_attributes(tag, attrs)
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.check_attributes(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.problems.append("</%s> closes <%s>" % (tag, self.stack[-1] if self.stack else "nothing"))
            return
        self.stack.pop()


def check_page(path, problems, ids_of):
    name = os.path.basename(path)
    raw = open(path, "rb").read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.append("%s: not UTF-8: %s" % (name, error))
        return []
    parser = PageParser()
    parser.feed(text)
    parser.close()
    if parser.stack:
        problems.append("%s: unclosed %s" % (name, parser.stack))
    problems.extend("%s: %s" % (name, p) for p in parser.problems)
    if re.search(r"<\s*script", text, re.IGNORECASE):
        problems.append("%s: the text '<script' appears unescaped" % name)
    try:
        ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        problems.append("%s: not well-formed XML: %s" % (name, error))
    for svg in re.findall(r"<svg\b.*?</svg>", text, re.DOTALL):
        try:
            root = ElementTree.fromstring(svg)
            if root.tag != "{http://www.w3.org/2000/svg}svg":
                problems.append("%s: an <svg> outside the SVG namespace" % name)
        except ElementTree.ParseError as error:
            problems.append("%s: an SVG chart is not well-formed XML: %s" % (name, error))
    ids_of[name] = parser.ids
    return [(name, link) for link in parser.links]


def check_site(folder, numbers):
    problems = []
    for needed in ["index.html", "style.css", "KINFOLIO.WEB"] + ["%s.html" % n for n in numbers]:
        if not os.path.isfile(os.path.join(folder, needed)):
            problems.append("missing: %s" % needed)
    pages = sorted(f for f in os.listdir(folder) if f.endswith(".html"))
    links = []
    ids_of = {}
    for page in pages:
        links.extend(check_page(os.path.join(folder, page), problems, ids_of))
    for page, link in links:
        target, _, fragment = link.partition("#")
        if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", link) or link.startswith("/") or ".." in target:
            problems.append("%s: link out of the site: %s" % (page, link))
            continue
        target = target or page
        if not os.path.isfile(os.path.join(folder, target)):
            problems.append("%s: link to a missing file: %s" % (page, link))
        elif fragment and fragment not in ids_of.get(target, set()):
            problems.append("%s: link to a missing place: %s" % (page, link))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("OK: %d pages, %d links" % (len(pages), len(links)))
    return 0


def png_colours(path):
    """The number of distinct colours of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    idat = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour_type not in (2, 6):
                raise ValueError("unexpected PNG kind %d/%d" % (depth, colour_type))
            channels = 3 if colour_type == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for row in range(height):
        start = row * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 255
        for i in range(0, stride, channels):
            colours.add(bytes(line[i:i + 3]))
        previous = line
    return len(colours)


def main(argv):
    if len(argv) >= 3 and argv[1] == "site":
        return check_site(argv[2], argv[3:])
    if len(argv) == 3 and argv[1] == "colours":
        print(png_colours(argv[2]))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
