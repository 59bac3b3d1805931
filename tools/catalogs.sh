#!/usr/bin/env bash
# The translation catalogs of relwaves.
#   catalogs.sh template FILE.pot   extracts every marked text of src/ into FILE.pot
#   catalogs.sh check               fails unless every catalog in po/ translates
#                                   every marked text (none missing, none fuzzy)
# Texts are marked tr("...") where they are looked up, N_("...") in tables.
set -euo pipefail
cd "$(dirname "$0")/.."

template() {
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tr --keyword=N_ \
      --package-name=relwaves --msgid-bugs-address="relwaves authors" --add-comments=TRANSLATORS: \
      --sort-by-file --no-wrap --files-from=- --output="$1"
}

case ${1:-} in
  template)
    template "${2:?catalogs.sh template FILE.pot}"
    ;;
  check)
    pot=$(mktemp --suffix=.pot)
    trap 'rm -f "$pot"' EXIT
    template "$pot"
    status=0
    for po in po/*.po; do
      # msgcmp counts an untranslated or fuzzy entry as missing.
      if ! msgcmp "$po" "$pot"; then
        echo "$po: some texts of the sources have no translation (see above)"
        status=1
      fi
      msgfmt --check --statistics -o /dev/null "$po"
    done
    exit $status
    ;;
  *)
    echo "usage: $0 template FILE.pot | check" >&2
    exit 2
    ;;
esac
