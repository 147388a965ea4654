#!/usr/bin/env python3
"""Packs files into a zip that is the same bytes on every run: the members
sorted by name inside one folder, each stamped with SOURCE_DATE_EPOCH (the
commit's time; a zip holds nothing before 1980) and the same permissions.

usage: make_zip.py ZIP FOLDER NAME=PATH...
"""
import os
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01, the earliest time a zip can hold


def main():
    if len(sys.argv) < 4 or not all("=" in m for m in sys.argv[3:]):
        sys.exit(__doc__.strip())
    path, folder = sys.argv[1:3]
    members = sorted(m.split("=", 1) for m in sys.argv[3:])
    epoch = max(int(os.environ["SOURCE_DATE_EPOCH"]), ZIP_EPOCH)
    stamp = time.gmtime(epoch)[:6]

    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w") as archive:
        for name, source in members:
            with open(source, "rb") as f:
                data = f.read()
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions are read
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    os.replace(tmp, path)


if __name__ == "__main__":
    main()
