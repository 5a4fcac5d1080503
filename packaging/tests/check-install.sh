#!/bin/sh
# Installs a build as `make install DESTDIR=...` does and checks what lands where.
# Usage: check-install.sh BUILD_DIR WITH_WINDOW(0|1)
set -eu
build=$1
with_window=$2

fail() { echo "install layout: $*" >&2; exit 1; }

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr/local >/dev/null
root=$dest/usr/local

# Every file, and nothing else: no tests, no benchmarks, no settings marker.
expected="bin/kestrow-cli
share/man/man1/kestrow-cli.1.gz"
if [ "$with_window" = 1 ]; then
  expected="$expected
bin/kestrow
share/applications/kestrow.desktop
share/icons/hicolor/64x64/apps/kestrow.png
share/icons/hicolor/scalable/apps/kestrow.svg
share/mime/packages/kestrow.xml"
fi
actual=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./usr/local/||' | LC_ALL=C sort)
expected=$(printf '%s\n' "$expected" | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(printf '%s\n' "$expected" > "$dest/expected"; printf '%s\n' "$actual" | diff "$dest/expected" - || true)"

# The installed tool runs from its new place.
"$root/bin/kestrow-cli" --version | grep -q '^kestrow-cli [0-9]' || fail "kestrow-cli --version"

# The man page: whole, and readable without warnings where the man tools are at hand.
page=$root/share/man/man1/kestrow-cli.1.gz
gzip -t "$page" || fail "the man page is no gzip file"
gzip -dc "$page" | grep -q '^\.TH KESTROW-CLI 1 .*"Kestrow [0-9]' || fail "the man page has no title line with the version"
if command -v groff >/dev/null; then
  warnings=$(gzip -dc "$page" | groff -man -ww -z 2>&1) || fail "groff cannot read the man page"
  [ -z "$warnings" ] || fail "groff warns about the man page: $warnings"
fi
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'kestrow-cli - run' || fail "man -l shows no NAME section"
fi

[ "$with_window" = 1 ] || exit 0

[ -x "$root/bin/kestrow" ] || fail "kestrow is not executable"
# Libraries come from the system's folders, not from a path baked into the program.
if command -v readelf >/dev/null; then
  ! readelf -d "$root/bin/kestrow" | grep -q -E 'RPATH|RUNPATH' || fail "kestrow carries a library search path"
fi

desktop=$root/share/applications/kestrow.desktop
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
for line in '[Desktop Entry]' 'Type=Application' 'Name=Kestrow' 'Exec=kestrow %f' 'Icon=kestrow' \
    'MimeType=application/x-kestrow-map;'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
grep -q '^Categories=.' "$desktop" || fail "the desktop entry has no categories"

grep -q 'type="application/x-kestrow-map"' "$root/share/mime/packages/kestrow.xml" ||
  fail "the MIME type file does not define application/x-kestrow-map"

grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/kestrow.svg" || fail "the scalable icon is no SVG"
# A PNG's width and height are the two 4-byte numbers after its 16-byte head.
size=$(od -An -tu1 -j16 -N8 "$root/share/icons/hicolor/64x64/apps/kestrow.png" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 0 64 0 0 0 64" ] || fail "the 64x64 icon measures '$size'"

# The Debian package brings a CJK font along for the information line's Chinese labels.
grep -q '^set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")' "$build/CPackConfig.cmake" ||
  fail "the package does not recommend a CJK font"
