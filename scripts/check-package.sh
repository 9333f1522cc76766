#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree (argument: the build folder) and
# checks what it holds: the program, its data, desktop entry, metainfo and icons, and
# dependencies computed from the libraries it links. Exit 77 (a skip) without the Debian tools.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/deps.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/glimmerpop_*.deb)
fail=0
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/glimmerpop ./usr/share/glimmerpop/settings.json ./usr/share/glimmerpop/levels/Level_1.json \
         ./usr/share/glimmerpop/scenes/play.json ./usr/share/applications/org.glimmerpop.glimmerpop.desktop \
         ./usr/share/metainfo/org.glimmerpop.glimmerpop.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/org.glimmerpop.glimmerpop.png \
         ./usr/share/icons/hicolor/256x256/apps/org.glimmerpop.glimmerpop.png; do
    grep -qxF "$f" <<<"$contents" || { echo "missing from the package: $f"; fail=1; }
done
if grep -v -e '^./usr/bin/' -e '^./usr/share/' -e '^./usr/$' -e '^./$' <<<"$contents" | grep -q .; then
    echo "files outside /usr/bin and /usr/share:"; grep -v -e '^./usr/bin/' -e '^./usr/share/' -e '^./usr/$' -e '^./$' <<<"$contents"; fail=1
fi
depends=$(dpkg-deb --field "$deb" Depends)
names=$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for d in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libcairo2 \
         libsqlite3-0 libssl3 libcurl4 fonts-dejavu-core; do
    grep -qxF "$d" <<<"$names" || { echo "Depends lacks $d: $depends"; fail=1; }
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || { echo "Section is not games"; fail=1; }
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.glimmerpop.glimmerpop.desktop" || fail=1
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.glimmerpop.glimmerpop.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail=1; }
[ "$fail" -eq 0 ] && echo "package ok: $(basename "$deb"), Depends: $depends"
exit "$fail"
