#!/usr/bin/env bash
# The README's set-up paragraph names the packages that setup-debian.sh installs, list by list.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
words() { tr -s ' \n' '\n' | sed '/^$/d' | sort | tr '\n' ' '; }
# The paragraph as one line: "`scripts/run.sh` needs `A B`; `scripts/test.sh` also `C D` ...".
text="$(awk '/^`scripts\/run.sh` needs/ { on = 1 } on && /^$/ { exit } on' "$root/README.md" | tr '\n' ' ')"
said_run="$(sed -n 's/^`scripts\/run.sh` needs `\([^`]*\)`.*/\1/p' <<<"$text" | words)"
said_test="$({ echo "$said_run"; sed -n 's/.*`scripts\/test.sh` also `\([^`]*\)`.*/\1/p' <<<"$text"; } | words)"
run="$("$root/scripts/setup-debian.sh" --list run | words)"
test="$("$root/scripts/setup-debian.sh" --list test | words)"
fail=0
[ "$said_run" = "$run" ] || { echo "the README's run list: [$said_run], the script's: [$run]"; fail=1; }
[ "$said_test" = "$test" ] || { echo "the README's test list: [$said_test], the script's: [$test]"; fail=1; }
exit $fail
