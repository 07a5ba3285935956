#!/usr/bin/env bash
# The manual page of glyfora-export against the program's own --help: every option one names the
# other names too, and groff reads the page without a warning.
set -euo pipefail
program=${1:?usage: man_page_test.sh PROGRAM MAN_PAGE}
page=${2:?usage: man_page_test.sh PROGRAM MAN_PAGE}

# The options a text names: -x or --word, standing alone, not the tail of a hyphenated word.
options() {
  grep -oE '(^|[^[:alnum:]_-])--?[a-z][a-z0-9-]*' | sed -E 's/^[^-]//' | sort -u
}

help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help)
in_help=$(options <<<"$help")
# The page's text with roff's escaped hyphens and font changes undone, its comments left out.
in_page=$(grep -v '^\.\\"' "$page" | sed -E 's/\\-/-/g; s/\\f[BIRP]//g; s/\\&//g' | options)

status=0
if [ "$(wc -l <<<"$in_help")" -lt 10 ]; then
  echo "FAIL: --help names only these options, the reading of it is broken:" $in_help >&2
  status=1
fi
only_help=$(comm -23 <(echo "$in_help") <(echo "$in_page"))
only_page=$(comm -13 <(echo "$in_help") <(echo "$in_page"))
if [ -n "$only_help" ]; then
  echo "FAIL: --help lists options the manual page does not:" $only_help >&2
  status=1
fi
if [ -n "$only_page" ]; then
  echo "FAIL: the manual page names options --help does not list:" $only_page >&2
  status=1
fi

# Every example must be safe to paste: none writes to a device.
if grep -n '/dev/' "$page" >&2; then
  echo "FAIL: $page names a device in an example" >&2
  status=1
fi

warnings=$(LC_ALL=C groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns about $page:" >&2
  echo "$warnings" >&2
  status=1
fi

[ $status = 0 ] && echo "man page and --help: the same $(wc -l <<<"$in_help") options"
exit $status
