#!/usr/bin/env bash
# The message catalogues of velarix-cli and of its manual page, against the sources.
# Usage: po/catalogue.sh check|update SOURCE_DIR
#   check   fails unless po/velarix-cli.pot is what xgettext extracts from the sources now, and
#           po/de.po translates every message of it, none fuzzy, none left over; the same for
#           the manual page's po/man/velarix-cli.1.pot and po/man/de.po (po4a).
#   update  extracts the templates anew and merges them into the German catalogues, whose new
#           or changed messages then wait for their translation (untranslated or fuzzy).
# The messages are the texts marked tr("…") and N_("…") in cli/ and design/.
set -euo pipefail
what=$1
src=$(cd "$2" && pwd)
cd "$src"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

version=$(sed -n 's/^project(Velarix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mapfile -t sources < <(LC_ALL=C ls cli/*.h cli/*.cpp design/*.h design/*.cpp 2>/dev/null | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=N_ \
  --add-comments=TRANSLATORS: --add-location=file --package-name=velarix-cli \
  --package-version="$version" --msgid-bugs-address=info@velarix.example \
  --copyright-holder="The Velarix authors" --force-po -o "$scratch/velarix-cli.pot" "${sources[@]}"
# The man page's template, by po4a, with the same header fields; without line numbers, as the
# program's.
po4a-updatepo -f man -M UTF-8 -m cli/velarix-cli.1 --package-name velarix-cli \
  --package-version "$version" --msgid-bugs-address info@velarix.example \
  --copyright-holder "The Velarix authors" -p "$scratch/page.pot" 2>/dev/null
msgcat --add-location=file -o "$scratch/velarix-cli.1.pot" "$scratch/page.pot"

# A template's creation date is the only line that changes from run to run.
same_template() { diff <(grep -v '^"POT-Creation-Date:' "$1") <(grep -v '^"POT-Creation-Date:' "$2"); }

if [ "$what" = update ]; then
  same_template "$scratch/velarix-cli.pot" po/velarix-cli.pot >/dev/null 2>&1 ||
    cp "$scratch/velarix-cli.pot" po/velarix-cli.pot
  same_template "$scratch/velarix-cli.1.pot" po/man/velarix-cli.1.pot >/dev/null 2>&1 ||
    cp "$scratch/velarix-cli.1.pot" po/man/velarix-cli.1.pot
  # Messages the sources no longer have are dropped, not kept as obsolete ones.
  for po in po/de.po po/man/de.po; do
    msgmerge -q --update --backup=none "$po" "${po%de.po}$( [ "$po" = po/de.po ] && echo velarix-cli.pot || echo velarix-cli.1.pot)"
    msgattrib --no-obsolete -o "$po" "$po"
  done
  exit 0
fi

status=0
for pair in "velarix-cli.pot po/velarix-cli.pot po/de.po" "velarix-cli.1.pot po/man/velarix-cli.1.pot po/man/de.po"; do
  read -r made template po <<<"$pair"
  if ! same_template "$scratch/$made" "$template" >"$scratch/diff"; then
    echo "$template is not what the sources give now (po/catalogue.sh update):"
    head -40 "$scratch/diff"
    status=1
  fi
  # Every message translated, none fuzzy, none that the template no longer has.
  msgmerge -q --no-fuzzy-matching "$po" "$scratch/$made" -o "$scratch/merged.po"
  statistics=$(LC_ALL=C msgfmt --statistics -o /dev/null "$scratch/merged.po" 2>&1)
  if ! [[ $statistics =~ ^[0-9]+\ translated\ messages?\.$ ]] || grep -q '^#,.*fuzzy' "$po"; then
    echo "$po: $statistics (fuzzy ones marked in $po: $(grep -c '^#,.*fuzzy' "$po" || true))"
    msgattrib --untranslated --no-obsolete "$scratch/merged.po" | grep -A1 '^msgid' | head -20
    status=1
  fi
  if grep -q '^#~' "$scratch/merged.po" "$po"; then
    echo "$po: messages the sources no longer have:"
    grep -h '^#~ msgid' "$scratch/merged.po" "$po" | head -20
    status=1
  fi
  msgfmt --check -o /dev/null "$po" || status=1
done
exit $status
