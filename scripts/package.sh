#!/usr/bin/env bash
# Builds the Debian package from the release tree and checks what it holds:
# the files a desktop and a terminal expect, dependencies naming Qt 6 and the
# image libraries, and an unpacked plivet that finds its shape library.
#
#   scripts/package.sh        leaves build/release/plivet_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB >/dev/null)

version=$(sed -n 's/^project(Plivet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/release/plivet_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }

failures=0
fail() { echo "package.sh: $*" >&2; failures=$((failures + 1)); }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for file in \
    /usr/bin/plivet /usr/bin/shape /usr/bin/Tracewright \
    /usr/share/applications/org.example.plivet.shape.desktop \
    /usr/share/applications/org.example.plivet.tracewright.desktop \
    /usr/share/metainfo/org.example.plivet.shape.metainfo.xml \
    /usr/share/metainfo/org.example.plivet.tracewright.metainfo.xml \
    /usr/share/man/man1/plivet.1.gz /usr/share/man/man1/shape.1.gz /usr/share/man/man1/Tracewright.1.gz \
    /usr/share/bash-completion/completions/plivet \
    /usr/share/doc/plivet/copyright; do
  grep -qxF "$file" <<<"$contents" || fail "missing $file"
done
for icon in plivet-shape tracewright; do
  for size in 48x48 64x64 128x128; do
    grep -qxF "/usr/share/icons/hicolor/$size/apps/$icon.png" <<<"$contents" || fail "missing $icon icon $size"
  done
  grep -qxF "/usr/share/icons/hicolor/scalable/apps/$icon.svg" <<<"$contents" || fail "missing $icon.svg"
done
shapes_in_source=$(find Plivet -name '*.wshp' | wc -l)
shapes_packed=$(grep -c '^/usr/share/plivet/Plivet/.*\.wshp$' <<<"$contents" || true)
[ "$shapes_packed" -eq "$shapes_in_source" ] || fail "$shapes_packed of $shapes_in_source shapes packed"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libpng16 libjpeg libwebp7 libwebpdemux2 libheif1 libtiff6 libgif7; do
  grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
listing=$("$unpacked/usr/bin/plivet" shapes)
listed=$(grep -c "	$unpacked/usr/share/plivet/Plivet/" <<<"$listing" || true)
[ "$listed" -eq "$shapes_in_source" ] ||
  fail "unpacked plivet shapes lists $listed of $shapes_in_source shapes from its own library"
for program in plivet shape Tracewright; do
  [ "$("$unpacked/usr/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "$deb: $(du -k "$deb" | cut -f1) KiB, $(grep -vc '/$' <<<"$contents") files, $shapes_packed shapes"
echo "Depends: $depends"
