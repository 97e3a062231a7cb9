#!/usr/bin/env bash
# Builds the Debian package from the source package in debian/ with
# dpkg-buildpackage (hardening flags from dpkg-buildflags), then the CPack
# package from the same build tree, and checks them: both hold the same
# files; those are the files a desktop and a terminal expect; Depends names
# Qt 6 and the image libraries; an unpacked plivet finds its shape library;
# and lintian --pedantic finds nothing but the missing maintainer address.
#
#   scripts/package.sh    leaves build/debian/plivet_<version>-<revision>_<arch>.deb
#                         and the CPack one in build/debian/cpack/
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

version=$(sed -n 's/^project(Plivet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -S Version)
if [[ $debian_version != "$version"-* ]]; then
  echo "package.sh: debian/changelog is at $debian_version, the project at $version: add a changelog entry" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)

failures=0
fail() { echo "package.sh: $*" >&2; failures=$((failures + 1)); }

# Every library the build needs (setup.sh) must be a build dependency, or a
# clean Debian builder fails where this machine does not. Test-only ones are
# not, nor dpkg-dev, which every Debian build has (build-essential).
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control)
for package in $(sed -n '/^packages=(/,/^)/p' scripts/setup.sh | grep -oE '\b[a-z0-9.+-]+-dev\b'); do
  case $package in libgtest-dev | libgmock-dev | libbenchmark-dev | dpkg-dev) continue ;; esac
  grep -qE "^ $package(,| )" <<<"$build_depends" || fail "$package is in scripts/setup.sh but not in Build-Depends"
done

# dpkg-buildpackage writes its packages beside the source: a copy below
# build/ keeps them, and its build tree, out of the source.
work=$root/build/debian
source=$work/plivet-$version
rm -rf "$source" "$work/cpack"
rm -f "$work"/*.deb "$work"/*.ddeb "$work"/*.changes "$work"/*.buildinfo
mkdir -p "$source"
tar --exclude=./build --exclude=./out --exclude=./.git --exclude='./obj-*' -cf - . | tar -xf - -C "$source"
(cd "$source" && dpkg-buildpackage -us -uc -b -j2)
deb=$work/plivet_${debian_version}_$arch.deb
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }

(cd "$source/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" && cpack -G DEB -B "$work/cpack" >/dev/null)
cpack_deb=$work/cpack/plivet_${debian_version}_$arch.deb
[ -f "$cpack_deb" ] || { echo "package.sh: $cpack_deb was not made" >&2; exit 1; }

files_of() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort; }
contents=$(files_of "$deb")
if ! difference=$(diff <(echo "$contents") <(files_of "$cpack_deb")); then
  fail "the dpkg-buildpackage and CPack packages hold different files (< dpkg-buildpackage, > CPack):"
  echo "$difference" >&2
fi

for file in \
    /usr/bin/plivet /usr/bin/shape /usr/bin/Tracewright \
    /usr/share/applications/org.example.plivet.shape.desktop \
    /usr/share/applications/org.example.plivet.tracewright.desktop \
    /usr/share/metainfo/org.example.plivet.shape.metainfo.xml \
    /usr/share/metainfo/org.example.plivet.tracewright.metainfo.xml \
    /usr/share/man/man1/plivet.1.gz /usr/share/man/man1/shape.1.gz /usr/share/man/man1/Tracewright.1.gz \
    /usr/share/bash-completion/completions/plivet \
    /usr/share/doc/plivet/copyright /usr/share/doc/plivet/changelog.Debian.gz; do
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

for package in "$deb" "$cpack_deb"; do
  depends=$(dpkg-deb -f "$package" Depends)
  for library in libqt6widgets6 libqt6gui6 libqt6core6 libpng16 libjpeg libwebp7 libwebpdemux2 libheif1 libtiff6 libgif7 fonts-dejavu-core; do
    grep -q "$library" <<<"$depends" || fail "$(basename "$package"): Depends does not name $library: $depends"
  done
done
depends=$(dpkg-deb -f "$deb" Depends)

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
listing=$("$unpacked/usr/bin/plivet" shapes)
listed=$(grep -c "	$unpacked/usr/share/plivet/Plivet/" <<<"$listing" || true)
[ "$listed" -eq "$shapes_in_source" ] ||
  fail "unpacked plivet shapes lists $listed of $shapes_in_source shapes from its own library"
for program in plivet shape Tracewright; do
  notice=$("$unpacked/usr/bin/$program" --version)
  [ "$(head -n 1 <<<"$notice")" = "$program $version" ] || fail "$program --version: $notice"
  grep -q 'GPL version 3 or later' <<<"$notice" || fail "$program --version names no licence: $notice"
done

# No maintainer address exists yet (README): the tags about it are the only ones let through.
address_tags='malformed-contact|maintainer-address-malformed|bogus-mail-host(-in-debian-changelog)?|changelog-trailer-mangled'
lintian_output=$(lintian --pedantic --display-info --no-tag-display-limit "$deb" "$cpack_deb" 2>&1 || true)
echo "$lintian_output"
unexpected=$(grep -E '^[EWIPX]: ' <<<"$lintian_output" | grep -vE "^[EWIPX]: [^ ]+: ($address_tags)( |$)" || true)
[ -z "$unexpected" ] || fail "lintian reports more than the maintainer address:"$'\n'"$unexpected"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "$deb: $(du -k "$deb" | cut -f1) KiB, $(wc -l <<<"$contents") paths, $shapes_packed shapes; the CPack package holds the same"
echo "Depends: $depends"
