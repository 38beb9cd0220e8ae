#!/usr/bin/env python3
"""Copies a TrueType or OpenType font under another family name.

rename-font.py SOURCE TARGET FAMILY

The copy's naming table holds only the new family, style "Regular", full
name and PostScript name, so every program that reads fonts sees an
installed font of that family with the source's glyphs: an impostor, to
check that a program keeps to its own fonts of that name. The table's
checksum is written; the font's whole-file checksum is left as it was, which
font readers do not check.
"""
import struct
import sys

source, target, family = sys.argv[1:4]
data = bytearray(open(source, "rb").read())


def checksum(table):
    padded = table + b"\0" * (-len(table) % 4)
    return sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF


def naming_table():
    # Windows, Unicode BMP, US English: the names every reader looks for.
    names = {1: family, 2: "Regular", 4: family + " Regular", 6: family.replace(" ", "") + "-Regular"}
    records, storage = b"", b""
    for name_id, text in sorted(names.items()):
        encoded = text.encode("utf-16-be")
        records += struct.pack(">6H", 3, 1, 0x409, name_id, len(encoded), len(storage))
        storage += encoded
    return struct.pack(">3H", 0, len(names), 6 + len(records)) + records + storage


num_tables = struct.unpack_from(">H", data, 4)[0]
for index in range(num_tables):
    entry = 12 + 16 * index
    if data[entry:entry + 4] == b"name":
        break
else:
    sys.exit("rename-font.py: %s has no naming table" % source)

table = naming_table()
data += b"\0" * (-len(data) % 4)  # tables start on a four-byte boundary
struct.pack_into(">3I", data, entry + 4, checksum(table), len(data), len(table))
data += table
open(target, "wb").write(data)
