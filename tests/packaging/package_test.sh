#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch folder (never into
# the system) and checks what a desktop needs of it: the files where the desktop looks for them
# and nothing else, valid menu entries and AppStream metadata that point at what is installed,
# dependencies that cover every library the programs link, and the installed programs running.
set -euo pipefail
build=${1:?usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION}
source_dir=${2:?usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION}
version=${3:?usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Uninstalling a `cmake --install` reads the build's install_manifest.txt: making the package must
# leave it alone.
manifest() { cat "$build/install_manifest.txt" 2>/dev/null || echo none; }
manifest_before=$(manifest)
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack could not make the package"
  exit 1
fi
[ "$(manifest)" = "$manifest_before" ] || fail "cpack rewrote $build/install_manifest.txt"
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { fail "cpack made ${debs[*]}, not one .deb"; exit 1; }
deb=${debs[0]}

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glyfora-pixlet ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), the project's is $version"
# The description tells of each thing the package holds, the firmware font too.
for told in glyfora glyfora-export pixlet "firmware font"; do
  field Description | grep -F "$told" >/dev/null || fail "the package's description does not tell of $told"
done
depends=$(field Depends)
# The names alone, one a line: "libqt6core6 (>= 6.4.0), qt6-qpa-plugins" gives two lines.
depended=$(sed -E 's/[,|]/\n/g' <<<"$depends" | sed -E 's/\(.*\)//; s/:any//; s/[[:space:]]//g' | sort -u)
for needed in qt6-qpa-plugins fonts-farsiweb; do
  grep -qx "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done

# Exactly these files, where the desktop and man look for them.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
expected=(usr/bin/glyfora usr/bin/glyfora-export usr/bin/pixlet usr/share/man/man1/glyfora-export.1.gz
          usr/share/doc/glyfora-pixlet/examples/text_art.c usr/share/doc/glyfora-pixlet/examples/print_line.c
          usr/share/doc/glyfora-pixlet/examples/frame_text_art.c usr/share/doc/glyfora-pixlet/examples/blend_rgb565.c
          usr/share/doc/glyfora-pixlet/examples/flash_text/flash_text.ino)
arduino=usr/share/glyfora-pixlet/arduino/Nazli16
expected+=("$arduino/library.properties" "$arduino/library.json" "$arduino/src/Nazli16.h" "$arduino/src/Nazli16.c")
for example in PageBuffer AdafruitGFX U8g2; do
  expected+=("$arduino/examples/$example/$example.ino")
done
for program in glyfora pixlet; do
  expected+=("usr/share/applications/$program.desktop" "usr/share/metainfo/$program.metainfo.xml"
             "usr/share/icons/hicolor/scalable/apps/$program.svg")
  for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$program.png")
  done
done
unexpected=$(comm -3 <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort))
[ -z "$unexpected" ] || fail "the package's files differ from the expected (left: missing, right: extra):
$unexpected"

# The README counts the files from this list, and every one of them is named in its table, by its
# name or within a {a,b} group; its examples never write to a device.
readme=$source_dir/README.md
grep -qF "its ${#expected[@]} files:" "$readme" ||
  fail "README.md does not say \"its ${#expected[@]} files:\", the package's count"
for file in "${expected[@]}"; do
  name=$(basename "$file")
  stem=${name%%.*}
  grep -qE "(${name//./\\.}|[{,]$stem[},])" "$readme" || fail "README.md does not name the installed $file"
done
if grep -n '/dev/' "$readme"; then
  fail "README.md names a device; examples must be safe to paste"
fi

# Each icon has the size of its folder: bytes 16 to 23 of a PNG are its width and height.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/*.png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "${width}x$height" = "$folder" ] || fail "$png is ${width}x$height"
done

# The programs: the libraries they link are all named in Depends, they look for none in the build
# tree, and the package carries no debugging information.
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  [ -x "$program" ] || fail "$name is not executable"
  readelf -d "$program" | grep -qE 'R(UN)?PATH' && fail "$name has a library search path: $(readelf -d "$program" | grep -E 'R(UN)?PATH')"
  readelf -S "$program" | grep -q '\.debug_info' && fail "$name is not stripped"
  libraries=$(ldd "$program")
  for library in $(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    # "libQt6Core.so.6 => /lib/.../libQt6Core.so.6 (0x...)", or for the loader "/lib64/ld-linux-x86-64.so.2 (0x...)".
    path=$(awk -v lib="$library" '$1 == lib && $2 == "=>" {print $3} $1 ~ "/" lib "$" {print $1}' <<<"$libraries")
    [ -n "$path" ] || { fail "$name: $library is not found"; continue; }
    # "libc6:amd64, libc6:i386: /lib/x86_64-linux-gnu/libc.so.6" names two packages of one name.
    owners=$( (dpkg -S "$path" || dpkg -S "$(realpath "$path")" || dpkg -S "*/$library" || true) 2>/dev/null |
      sed -E 's/: .*//; s/, /\n/g' | sed -E 's/:.*//' | sort -u)
    if [ -z "$owners" ]; then
      fail "$name links $library, which no installed package holds"
    elif ! grep -qxF -f <(echo "$owners") <<<"$depended"; then
      fail "$name links $library of $(echo $owners), which Depends does not name: $depends"
    fi
  done
done

# The menu entries and the metainfo: valid, and naming an installed program, icon and entry.
applications=$root/usr/share/applications
for desktop in "$applications"/*.desktop; do
  name=$(basename "$desktop" .desktop)
  # Silent when all is well; its hints (a missing main category, say) count as faults here.
  complaints=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$complaints" ] ||
    fail "desktop-file-validate on $name.desktop: $complaints"
  exec_program=$(sed -nE 's/^Exec=([^ ]*).*/\1/p' "$desktop")
  [ -x "$root/usr/bin/$exec_program" ] || fail "$name.desktop starts $exec_program, which is not installed"
  icon=$(sed -nE 's/^Icon=//p' "$desktop")
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$name.desktop shows icon $icon, which is not installed"
  grep -q '^Name\[fa\]=' "$desktop" && grep -q '^Comment\[fa\]=' "$desktop" || fail "$name.desktop has no Persian name or comment"
done
# The metainfo files as installed, with the menu entries they name. The ids are the programs' plain
# names, the names their windows give the desktop, so the advice to use reverse-DNS ids is only noted.
appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$root" >"$scratch/as.log" 2>&1 ||
  { cat "$scratch/as.log" >&2; fail "appstreamcli validate-tree rejects the installed metainfo"; }
for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
  name=$(basename "$metainfo" .metainfo.xml)
  grep -q "<id>$name</id>" "$metainfo" || fail "$name.metainfo.xml does not have the id $name"
  launchable=$(sed -nE 's|.*<launchable type="desktop-id">(.*)</launchable>.*|\1|p' "$metainfo")
  [ -f "$applications/$launchable" ] || fail "$name.metainfo.xml launches $launchable, which is not installed"
  for binary in $(sed -nE 's|.*<binary>(.*)</binary>.*|\1|p' "$metainfo"); do
    [ -x "$root/usr/bin/$binary" ] || fail "$name.metainfo.xml provides $binary, which is not installed"
  done
  release=$(sed -nE 's|.*<release version="([^"]*)".*|\1|p' "$metainfo" | head -n 1)
  [ "$release" = "$version" ] || fail "$name.metainfo.xml's newest release is $release, the project's version $version"
done
gzip -t "$root/usr/share/man/man1/glyfora-export.1.gz" || fail "the manual page is not a gzip file"

# The installed programs, run as a user would, with no display: glyfora-export picks the offscreen
# platform and writes the whole of a letter; the windows say in one line that they need a display.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help=$("${headless[@]}" "$root/usr/bin/glyfora-export" --help) || fail "the installed glyfora-export --help failed"
[[ "$help" == "Usage: glyfora-export "* ]] || fail "the installed glyfora-export --help printed: $help"
[ "$("${headless[@]}" "$root/usr/bin/glyfora-export" --version)" = "glyfora-export $version" ] ||
  fail "the installed glyfora-export --version is not $version"
# beh (U+0628) in UTF-8, Windows-1256 byte 0xC8.
"${headless[@]}" "$root/usr/bin/glyfora-export" --font Nazli --letters $'\xd8\xa8' -o "$scratch/beh.bas" ||
  fail "the installed glyfora-export could not export beh in Nazli"
for form in 1 2 3 4; do
  grep -q "^glyph_C8_$form:" "$scratch/beh.bas" 2>/dev/null || fail "the export of beh lacks form $form"
done
for program in glyfora pixlet; do
  bash "$source_dir/tests/no_display.sh" "$program" "$root/usr/bin/$program" >/dev/null || fail "the installed $program"
done

if [ $failures != 0 ]; then
  echo "$failures failures; package $(basename "$deb"), Depends: $depends" >&2
  exit 1
fi
echo "$(basename "$deb"): $(($(stat -c %s "$deb") / 1024)) KiB, ${#expected[@]} files, Depends: $depends"
