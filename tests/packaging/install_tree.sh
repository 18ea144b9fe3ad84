#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: every file a desktop program needs is in
# its place, the desktop entry and the AppStream metainfo pass Debian's validators,
# the man pages format without warnings and name every option of the programs,
# and each PNG icon has the size of its folder.
#   install_tree.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
build=$1 src=$2 id=$3 version=$4
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kalvo bin/kalvo-batch share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/kalvo.1.gz share/man/man1/kalvo-batch.1.gz \
         share/doc/kalvo/README.md share/doc/kalvo/LICENSE share/doc/kalvo/docs/screenshot.png \
         share/bash-completion/completions/kalvo share/bash-completion/completions/kalvo-batch; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/kalvo" ] && [ -x "$prefix/bin/kalvo-batch" ] || fail "the programs are not executable"

pngs=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not a ${size} PNG: $(file -b "$png")"
  pngs=$((pngs + 1))
done
[ "$pngs" -ge 4 ] || fail "only $pngs PNG icon sizes"

entry=$prefix/share/applications/$id.desktop
desktop-file-validate "$entry" | grep -v ': hint: ' && fail "desktop-file-validate reports problems"
desktop-file-validate "$entry" >/dev/null || fail "desktop-file-validate fails"
for line in "Name=Kalvo" "Name\[ru\]=" "Comment=" "Comment\[ru\]=" "Exec=kalvo %f" "Icon=$id" \
            "Categories=Education;Science;Physics;"; do
  grep -q "^$line" "$entry" || fail "the desktop entry lacks $line"
done

meta=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$meta" || fail "appstreamcli validate fails"
grep -q "<id>$id</id>" "$meta" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "metainfo launchable"
grep -q '<screenshot type="default">' "$meta" || fail "no screenshot in the metainfo"
grep -q "<release version=\"$version\"" "$meta" || fail "metainfo release is not $version"

for page in kalvo kalvo-batch; do
  man=$prefix/share/man/man1/$page.1.gz
  # Read once: "zcat | grep -q" fails under pipefail when grep stops before zcat.
  text=$(zcat "$man")
  warnings=$(groff -man -Tutf8 -ww -z <<<"$text" 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  grep -q "^\.TH .*\"Kalvo $version\"" <<<"$text" || fail "$page.1 does not carry version $version"
  # Every command and every long option of the program's --help, and of each
  # command's --help, is described in its page.
  commands=$("$prefix/bin/$page" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
  for command in "" $commands; do
    [ -z "$command" ] || grep -q "^\.B ${command//-/\\\\-}\b" <<<"$text" || fail "$page.1 does not describe $command"
    for option in $("$prefix/bin/$page" $command --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
      grep -q -- "${option//-/\\\\-}" <<<"$text" || fail "$page.1 does not describe $option"
    done
  done
done

if [ -d "$src/examples" ]; then
  for example in "$src"/examples/*.kalvo; do
    [ -e "$example" ] || continue
    cmp -s "$example" "$prefix/share/kalvo/examples/$(basename "$example")" || fail "$(basename "$example") is not installed"
  done
fi
echo PASS
