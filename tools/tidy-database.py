#!/usr/bin/env python3
"""Writes the compilation database clang-tidy reads: build/'s, with one entry
for each source file.

The libraries of build/ are compiled in batches: one generated file includes
up to eight of a library's sources, and the build's database names only that
file. clang-tidy is to check each source on its own, as a compiler would see
it alone, so each batch's entry is written out again once for every source it
includes, with the same command. Clang cannot read GCC's precompiled headers,
so the tests that share them are checked from their own includes.

One warning stays a warning for clang: libstdc++ 12's std::stable_sort calls
its own deprecated std::get_temporary_buffer, which clang 19 and later report
against the code that sorts. GCC's build, with -Werror, still fails on any
deprecated call of ours.

Usage: tidy-database.py BUILD_DATABASE OUTPUT_FOLDER
"""
import json
import re
import shlex
import sys
from pathlib import Path

BATCH = re.compile(r"/CMakeFiles/[^/]+\.dir/Unity/unity_\d+_cxx\.cxx$")
INCLUDE = re.compile(r'^#include "([^"]+)"$')


def batched_sources(batch):
    """The sources a batch file includes, in its order."""
    sources = []
    for line in Path(batch).read_text().splitlines():
        match = INCLUDE.match(line)
        if match:
            sources.append(match.group(1))
    if not sources:
        raise SystemExit(f"{batch}: a batch that includes no source; rebuild build/")
    return sources


def for_clang(command):
    """The command's arguments without GCC's precompiled header and the
    warning about it, and with deprecation warnings left as warnings."""
    arguments = shlex.split(command)
    kept = []
    index = 0
    while index < len(arguments):
        argument = arguments[index]
        if argument == "-include" and arguments[index + 1].endswith("/cmake_pch.hxx"):
            index += 2
            continue
        if argument != "-Winvalid-pch":
            kept.append(argument)
        index += 1
    return kept + ["-Wno-error=deprecated-declarations"]


def entries(database):
    for entry in database:
        arguments = for_clang(entry["command"])
        if not BATCH.search(entry["file"]):
            yield {**entry, "command": shlex.join(arguments)}
            continue
        for source in batched_sources(entry["file"]):
            own = [source if argument == entry["file"] else argument for argument in arguments]
            yield {"directory": entry["directory"], "command": shlex.join(own), "file": source}


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: tidy-database.py BUILD_DATABASE OUTPUT_FOLDER")
    database = json.loads(Path(sys.argv[1]).read_text())
    output = Path(sys.argv[2]) / "compile_commands.json"
    output.write_text(json.dumps(list(entries(database)), indent=2) + "\n")


if __name__ == "__main__":
    main()
