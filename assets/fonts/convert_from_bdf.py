#!/usr/bin/env python3
"""Makes the glyph-table text sources of this folder from the X.Org misc-fixed BDF fonts.

Run once by hand when the glyphs are to be remade; the build never runs it (it compiles the
.txt files with font_compile). Needs only the standard library:

    pcf2bdf -o 6x9.bdf  <(zcat /usr/share/fonts/X11/misc/6x9.pcf.gz)
    pcf2bdf -o 7x14.bdf <(zcat /usr/share/fonts/X11/misc/7x14.pcf.gz)
    pcf2bdf -o 5x8.bdf  <(zcat /usr/share/fonts/X11/misc/5x8.pcf.gz)
    convert_from_bdf.py BDF_DIR [--preview DIR]

The ROM fonts follow code page 437, as the VGA's ROM did; so does the user font above 126.
"""
import argparse
import os
import struct
import sys
import zlib

# Code page 437 below 32 and at 127: the ROM's pictures, not control characters.
CP437_LOW = [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
             0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
             0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
             0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]


def cp437(code):
    if code < 32:
        return CP437_LOW[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def read_bdf(path):
    """Returns (ascent, {codepoint: (w, h, xoff, yoff, rows, bytes a row)}); MSB = leftmost."""
    glyphs, ascent = {}, None
    with open(path, encoding="latin-1") as f:
        lines = iter(f.read().splitlines())
    for line in lines:
        if line.startswith("FONT_ASCENT"):
            ascent = int(line.split()[1])
        if line.startswith("STARTCHAR"):
            enc, bbx, rows = None, None, []
            for line in lines:
                if line.startswith("ENCODING"):
                    enc = int(line.split()[1])
                elif line.startswith("BBX"):
                    bbx = [int(v) for v in line.split()[1:5]]
                elif line.startswith("BITMAP"):
                    for line in lines:
                        if line.startswith("ENDCHAR"):
                            break
                        rows.append(int(line, 16))
                    nbytes = (bbx[0] + 7) // 8
                    glyphs[enc] = (bbx[0], bbx[1], bbx[2], bbx[3], rows, nbytes)
                    break
    return ascent, glyphs


def cell_of(font, cp, cell_w, cell_h):
    """The glyph as cell_h rows of cell_w booleans at the font's own cell, or None."""
    ascent, glyphs = font
    if cp not in glyphs:
        return None
    w, h, xoff, yoff, rows, nbytes = glyphs[cp]
    out = [[False] * cell_w for _ in range(cell_h)]
    top = ascent - (h + yoff)
    for r, bits in enumerate(rows):
        y = top + r
        for c in range(w):
            if bits >> (nbytes * 8 - 1 - c) & 1:
                x = xoff + c
                if 0 <= x < cell_w and 0 <= y < cell_h:
                    out[y][x] = True
    return out


def block_element(cp, w, h):
    """Block and shade characters drawn to the exact cell, so that they tile."""
    def fill(pred):
        return [[pred(x, y) for x in range(w)] for y in range(h)]
    table = {
        0x2588: lambda x, y: True,
        0x2584: lambda x, y: y >= h // 2,
        0x2580: lambda x, y: y < h // 2,
        0x258C: lambda x, y: x < w // 2,
        0x2590: lambda x, y: x >= w // 2,
        0x2591: lambda x, y: (x % 4 == 0 and y % 2 == 0) or (x % 4 == 2 and y % 2 == 1),
        0x2592: lambda x, y: (x + y) % 2 == 0,
        0x2593: lambda x, y: not ((x % 4 == 0 and y % 2 == 0) or (x % 4 == 2 and y % 2 == 1)),
    }
    return fill(table[cp]) if cp in table else None


def box_glyph(w, h):
    return [[(1 <= x <= w - 3 and y in (1, h - 3)) or (x in (1, w - 3) and 1 <= y <= h - 3)
             for x in range(w)] for y in range(h)]


def rom_font(font, src_w, src_h, cell_h, xoff):
    """256 glyphs of 8 x cell_h pixels, the source glyph moved right by xoff; a 9-row source
    loses its top row when blank, else its bottom row."""
    cells, missing = [], []
    for code in range(256):
        cp = cp437(code)
        cell = block_element(cp, 8, cell_h)
        if cell is None:
            src = cell_of(font, cp, src_w, src_h) if cp else [[False] * src_w] * src_h
            if src is None:
                missing.append(code)
                cells.append(box_glyph(8, cell_h))
                continue
            while len(src) > cell_h:
                src = src[1:] if not any(src[0]) else src[:-1]
            line_art = 0x2500 <= cp <= 0x257F
            cell = []
            for row in src:
                out = [False] * 8
                for x in range(src_w):
                    if x + xoff < 8:
                        out[x + xoff] = row[x]
                if line_art:  # box-drawing lines reach the cell's edges, so that they join
                    for x in range(xoff):
                        out[x] = row[0]
                    for x in range(xoff + src_w, 8):
                        out[x] = row[src_w - 1]
                cell.append(out)
        cells.append(cell)
    return cells, missing


def thin_font(font, src_w, src_h, first, last):
    """Proportional glyphs: blank columns trimmed, advance = ink width + 1, space 3."""
    glyphs, missing = [], []
    for code in range(first, last + 1):
        cp = cp437(code)
        src = cell_of(font, cp, src_w, src_h)
        if src is None:
            missing.append(code)
            src = [[False] * src_w for _ in range(src_h)]
        cols = [x for x in range(src_w) if any(row[x] for row in src)]
        if not cols:
            glyphs.append(([[False] * 8 for _ in range(src_h)], 3))
            continue
        left, right = cols[0], cols[-1]
        cell = [[x <= right and row[x] for x in range(left, left + 8)] for row in src]
        glyphs.append((cell, right - left + 2))
    return glyphs, missing


def label(code):
    cp = cp437(code)
    ch = chr(cp) if cp >= 32 else ""
    return "U+%04X %s" % (cp, ch)


def write_table(path, name, header, width, height, first, glyphs):
    """glyphs: list of (rows, advance or None)."""
    with open(path, "w", encoding="utf-8") as f:
        for line in header:
            f.write("# %s\n" % line)
        f.write("name %s\nwidth %d\nheight %d\nfirst %d\ncount %d\n"
                % (name, width, height, first, len(glyphs)))
        for i, (rows, advance) in enumerate(glyphs):
            code = first + i
            f.write("\ncode %d" % code)
            if advance is not None:
                f.write(" advance %d" % advance)
            f.write("  %s\n" % label(code))
            for row in rows:
                f.write("".join("#" if p else "." for p in row[:8]) + "\n")


def write_png(path, glyphs, cell_w, cell_h, scale=3):
    """A 16-column sheet of the glyphs, for looking at them."""
    cols, n = 16, len(glyphs)
    gw, gh = cell_w + 1, cell_h + 1
    w, h = cols * gw * scale, ((n + cols - 1) // cols) * gh * scale
    pix = [[200] * w for _ in range(h)]
    for i, rows in enumerate(glyphs):
        ox, oy = (i % cols) * gw * scale, (i // cols) * gh * scale
        for y in range(cell_h):
            for x in range(cell_w):
                v = 0 if rows[y][x] else 255
                for dy in range(scale):
                    for dx in range(scale):
                        pix[oy + y * scale + dy][ox + x * scale + dx] = v
    raw = b"".join(b"\0" + bytes(row) for row in pix)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


SOURCE = "X.Org misc-fixed %s (xfonts-base), public domain: \"Public domain font.  Share and enjoy.\""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bdf_dir")
    ap.add_argument("--preview", help="also write PNG sheets of the glyphs into this folder")
    args = ap.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    fonts = {n: read_bdf(os.path.join(args.bdf_dir, n + ".bdf")) for n in ("6x9", "7x14", "5x8")}

    made = {}
    for name, src, (sw, sh), cell_h, xoff in (("rom_8x8", "6x9", (6, 9), 8, 1),
                                             ("rom_8x14", "7x14", (7, 14), 14, 1)):
        cells, missing = rom_font(fonts[src], sw, sh, cell_h, xoff)
        header = ["The VGA ROM font 8x%d, code page 437, bit 0 of each row byte = leftmost pixel." % cell_h,
                  "Made by convert_from_bdf.py from " + SOURCE % src,
                  "Codes without a glyph in the source show a box: %s" % (missing or "none")]
        write_table(os.path.join(here, name + ".txt"), "rom_font_8x%d" % cell_h, header, 8, cell_h,
                    0, [(c, None) for c in cells])
        made[name] = (cells, 8, cell_h)
        print("%s: %d missing %s" % (name, len(missing), missing), file=sys.stderr)

    glyphs, missing = thin_font(fonts["5x8"], 5, 8, 32, 255)
    header = ["SMALTHIN.FNT: the editor's small proportional font, codes 32 to 255 (code page 437).",
              "Made by convert_from_bdf.py from " + SOURCE % "5x8",
              "Blank columns trimmed; advance = ink width + 1, space 3.",
              "Codes without a glyph in the source are blank: %s" % (missing or "none")]
    write_table(os.path.join(here, "smalthin.txt"), "SMALTHIN", header, 0, 8, 32, glyphs)
    made["smalthin"] = ([g for g, _ in glyphs], 8, 8)
    print("smalthin: %d missing %s" % (len(missing), missing), file=sys.stderr)

    if args.preview:
        for name, (cells, w, h) in made.items():
            write_png(os.path.join(args.preview, name + ".png"), cells, w, h)


if __name__ == "__main__":
    main()
