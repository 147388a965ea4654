#!/usr/bin/env python3
"""Packs the Windows zip the same, byte for byte, on every run: members sorted
by name inside one folder, each stamped with SOURCE_DATE_EPOCH and the same
permissions. Text files (.txt) get Windows line endings, and @VERSION@ in
them becomes the version.

usage: make_zip.py ZIP FOLDER NAME=PATH... --version VERSION
"""
import argparse
import os
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01, the earliest time a zip can hold


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("folder")
    parser.add_argument("members", nargs="+", metavar="NAME=PATH")
    parser.add_argument("--version", required=True)
    args = parser.parse_args()

    epoch = max(int(os.environ.get("SOURCE_DATE_EPOCH", ZIP_EPOCH)), ZIP_EPOCH)
    stamp = time.gmtime(epoch)[:6]
    members = sorted(m.split("=", 1) for m in args.members)

    tmp = args.zip + ".tmp"
    with zipfile.ZipFile(tmp, "w") as archive:
        for name, path in members:
            with open(path, "rb") as f:
                data = f.read()
            if name.endswith(".txt"):
                data = data.replace(b"@VERSION@", args.version.encode())
                data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            info = zipfile.ZipInfo(f"{args.folder}/{name}", date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    os.replace(tmp, args.zip)


if __name__ == "__main__":
    main()
