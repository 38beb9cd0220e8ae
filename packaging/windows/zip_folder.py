#!/usr/bin/env python3
"""Packs files into a zip that is the same, byte for byte, wherever it is made.

Usage: zip_folder.py ZIP SECONDS FILE...   (FILEs relative to the current folder)

Every entry gets the time SECONDS (UTC, as a zip's local time) and its mode
from whether the file is executable, and the entries come in the order given.
CMake's archiver also writes each file's access and change times, which differ
from one build to the next.
"""

import os
import sys
import time
import zipfile


def main(zip_path, seconds, files):
    stamp = time.gmtime(int(seconds))[:6]
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name in files:
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.create_system = 3  # the modes below are Unix modes
            mode = 0o755 if os.access(name, os.X_OK) else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(name, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
