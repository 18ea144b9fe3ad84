#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: every file a desktop program needs is in
# its place, the desktop entry and the AppStream metainfo pass Debian's validators,
# set-up files are a file type of their own, the man pages format without warnings,
# name every option of the programs and the package's folders, the README's
# pictures are beside it, the licence and changelog are in Debian's forms, no
# placeholder address is anywhere, and each PNG icon has the size of its folder.
#   install_tree.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
build=$1 src=$2 id=$3 version=$4
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

mime=application/x-kalvo-setup
for f in bin/kalvo bin/kalvo-batch bin/kalvo-plot share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/kalvo.1.gz share/man/man1/kalvo-batch.1.gz \
         share/man/man1/kalvo-plot.1.gz share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/mimetypes/${mime//\//-}.svg \
         share/doc/kalvo/README.md share/doc/kalvo/copyright share/doc/kalvo/changelog.gz \
         share/bash-completion/completions/kalvo share/bash-completion/completions/kalvo-batch; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for program in kalvo kalvo-batch kalvo-plot; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done

# Every picture the README shows, by its path relative to the README.
doc=$prefix/share/doc/kalvo
pictures=$(grep -o '!\[[^]]*\]([^)]*)' "$doc/README.md" | sed 's/.*(\(.*\))/\1/')
[ -n "$pictures" ] || fail "the README shows no picture"
for picture in $pictures; do
  [ -f "$doc/$picture" ] || fail "the README's picture $picture is not installed beside it"
done
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "copyright is not in Debian's machine-readable form"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright names no MIT (Expat) licence"
grep -q '^Copyright (c) 2026 the Kalvo developers$' "$src/LICENSE" || fail "LICENSE is not the MIT licence of the Kalvo developers"
zcat "$doc/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$version" ] || fail "the changelog's version"
dpkg-parsechangelog -l "$tmp/changelog" -S Maintainer | grep -q '<.*@.*>' || fail "the changelog's maintainer has no address"

# No placeholder web address in anything installed, compressed or not.
for f in $(find "$prefix" -type f); do
  case $f in *.gz) text=$(zcat "$f") ;; *) text=$(tr -d '\0' <"$f") ;; esac
  ! grep -q 'kalvo\.example' <<<"$text" || fail "$f names the placeholder address kalvo.example"
done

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
            "Categories=Education;Science;Physics;" "MimeType=$mime;" "StartupWMClass=kalvo$"; do
  grep -q "^$line" "$entry" || fail "the desktop entry lacks $line"
done

meta=$prefix/share/metainfo/$id.metainfo.xml
# No errors, no warnings (infos and pedantic notes aside).
validation=$(appstreamcli validate --no-net --explain "$meta") || fail "appstreamcli validate fails: $validation"
! grep -E '^(E|W): ' <<<"$validation" || fail "appstreamcli validate warns"
grep -q "<id>$id</id>" "$meta" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "metainfo launchable"
grep -q "<mediatype>$mime</mediatype>" "$meta" || fail "the metainfo does not name the set-up files' type"
grep -q "<release version=\"$version\"" "$meta" || fail "metainfo release is not $version"
# The licence as the copyright file gives it (Expat is SPDX's MIT); the
# interface's two languages.
grep -q "<project_license>MIT</project_license>" "$meta" || fail "the metainfo's project_license is not MIT"
for lang in ru en; do
  grep -q "<lang>$lang</lang>" "$meta" || fail "the metainfo does not name the language $lang"
done

# The file type: the shared-mime-info database built from the installed XML
# knows it, by its glob, with its comment.
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" || fail "update-mime-database"
grep -qxF "$mime:*.kalvo" "$prefix/share/mime/globs" || fail "*.kalvo is not $mime"
grep -q "<comment>Kalvo experiment set-up</comment>" "$prefix/share/mime/${mime}.xml" || fail "the type has no comment"

for page in kalvo kalvo-batch kalvo-plot; do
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

# The folders the package installs, not those of a build's default prefix.
zcat "$prefix/share/man/man1/kalvo.1.gz" | grep -q '^\.I /usr/share/kalvo/examples$' || fail "kalvo.1 does not name /usr/share/kalvo/examples"
! zcat "$prefix"/share/man/man1/*.1.gz | grep -q '/usr/local' || fail "a man page names /usr/local"

if [ -d "$src/examples" ]; then
  for example in "$src"/examples/*.kalvo; do
    [ -e "$example" ] || continue
    cmp -s "$example" "$prefix/share/kalvo/examples/$(basename "$example")" || fail "$(basename "$example") is not installed"
  done
fi
# Every catalogue of the window's texts, where the installed program looks for it.
for ts in "$src"/translations/*.ts; do
  [ -e "$ts" ] || continue
  [ -s "$prefix/share/kalvo/translations/$(basename "${ts%.ts}").qm" ] || fail "$(basename "${ts%.ts}").qm is not installed"
done
echo PASS
