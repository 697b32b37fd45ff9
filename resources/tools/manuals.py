#!/usr/bin/env python3
"""Writes the editor's two short manuals: editor/ui/frame/data/Manual/InstructionManual.pdf and
InstructionManualCW.pdf. Each is a plain one-page PDF of text lines in a standard font. Run this
after changing a text and commit the files it writes."""

import os

MANUALS = {
    "InstructionManual.pdf": [
        ("Hoopdesk - Instruction Manual", 20),
        ("", 12),
        ("Hoopdesk draws embroidery designs: outlines, lettering and punched shapes,", 11),
        ("each with its own stitch kinds and thread colours.", 11),
        ("", 11),
        ("Starting", 14),
        ("The start-up wizard offers a new design, opening a design, a picture to", 11),
        ("embroidery and a new design from a template. Clear its check box to start", 11),
        ("without it; the wizard stays in the application menu.", 11),
        ("", 11),
        ("The ribbon", 14),
        ("Home holds the select tool, the clipboard and the drawing tools. Edit arranges", 11),
        ("objects, Layout aligns and copies them, Image handles pictures and View shows", 11),
        ("or hides the panes. Coloured tabs appear for the tool or selection at hand.", 11),
        ("", 11),
        ("Panes", 14),
        ("Thread colours, sewing attributes and text attributes are tabs on the right;", 11),
        ("the sewing order is on the left and the stitch simulator at the bottom.", 11),
    ],
    "InstructionManualCW.pdf": [
        ("Hoopdesk - Cutwork Instruction Manual", 20),
        ("", 12),
        ("Cutwork lines cut the fabric with the cutwork needles of a multi-needle", 11),
        ("machine. Choose the cutwork line kind for an outline on a multi-needle hoop;", 11),
        ("the editor gives each cut the needle of its angle.", 11),
        ("", 11),
        ("Sew the cutwork samples of the Samples folder first to see the order of", 11),
        ("placement stitches, cuts and cover stitches.", 11),
    ],
}


def pdf(lines):
    text = ["BT", "/F1 11 Tf", "56 780 Td"]
    first = True
    for line, size in lines:
        if not first:
            text.append("0 -%d Td" % int(size * 1.5))
        first = False
        escaped = line.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
        text.append("/F1 %d Tf (%s) Tj" % (size, escaped))
    text.append("ET")
    stream = "\n".join(text).encode("latin-1")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "..", "editor", "frame", "data", "Manual")
    os.makedirs(folder, exist_ok=True)
    for name, lines in MANUALS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(pdf(lines))


if __name__ == "__main__":
    main()
