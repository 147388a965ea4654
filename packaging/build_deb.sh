#!/usr/bin/env bash
# Packs the .deb from a build folder: the game as `cmake --install` lays it out
# under /usr, stripped, with the control file configured from control.in, its
# Depends from dpkg-shlibdeps, and every file's time set to SOURCE_DATE_EPOCH
# (the last commit's time unless given), so that one commit always packs the
# same bytes.
#
#   packaging/build_deb.sh BUILD_DIR OUT_DIR     (writes OUT_DIR/quillmoor_<version>_<arch>.deb)
#
# dpkg-deb over a staged tree rather than CPack: CPack's archives carry the
# build's own file times and modes, and this way the control file is ours.
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR OUT_DIR}")
out=$(realpath -m "${2:?usage: $0 BUILD_DIR OUT_DIR}")
source=$(cd "$(dirname "$0")/.." && pwd)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
export LC_ALL=C TZ=UTC
umask 022

cmake --build "$build" --target quillmoor qm_packaging_files >/dev/null
# Staged where dpkg-shlibdeps looks for a package's files: debian/<package>
# beside a debian/control, which stands in for a source package (nothing is
# read from it).
pack=$build/deb-pack
stage=$pack/debian/quillmoor
rm -rf "$pack" && mkdir -p "$stage" && touch "$pack/debian/control"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
# Stripped as Debian's own packages are (dh_strip), the compiler's notes too.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage/usr/games/quillmoor"

# The modes Debian expects, whatever the builder's umask was.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/games/quillmoor"

mkdir "$stage/DEBIAN"  # how dpkg-shlibdeps knows the package's root
depends=$(cd "$pack" && dpkg-shlibdeps -O debian/quillmoor/usr/games/quillmoor | sed -n 's/^shlibs:Depends=//p')
# Installed-Size as dpkg-gencontrol counts it: each file's KiB rounded up, one per directory.
size=$(find "$stage" -mindepth 1 -path "$stage/DEBIAN" -prune -o \( -type f -printf 'f %s\n' \) -o -printf 'd 0\n' |
       awk '{ kib += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print kib }')
arch=$(dpkg --print-architecture)

control=$(<"$build/packaging/control.in")
control=${control//'${arch}'/$arch}
control=${control//'${installed-size}'/$size}
control=${control//'${shlibs:Depends}'/$depends}
printf '%s\n' "$control" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

version=$(sed -n 's/^Version: //p' "$stage/DEBIAN/control")
mkdir -p "$out"
deb=$out/quillmoor_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
