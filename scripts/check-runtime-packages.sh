#!/usr/bin/env bash
# Checks that every program and shared library that a recorded run started or loaded comes from
# a package that the set-up installs on a fresh machine: a package of its lists, one those
# depend on (Depends and Pre-Depends, followed all the way down), or one that a minimal Debian
# system has anyway (Essential or Priority required, and apt). A package that only happens to
# be installed here would pass every test and still be missing on a new machine.
#
#   LD_DEBUG=libs,files LD_DEBUG_OUTPUT=DIR/ld COMMAND...
#   scripts/check-runtime-packages.sh DIR [SETUP_SCRIPT]
#
# A file loaded by a program of a run tree (run/tool, run/demos) must come from the programs'
# list (setup-debian.sh run), any other from the tests' list. Files of the source tree and of
# temporary folders are the suite's own and are not looked up.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
logs="${1:?usage: check-runtime-packages.sh LOG_DIR [SETUP_SCRIPT]}"
setup="${2:-$here/setup-debian.sh}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One line per file that a process loaded: FILE<TAB>PROGRAM. The dynamic loader names the file
# it opens on its "trying file=" line, or on the link-map line when it was given a path, and
# names the executable on "initialize program:" once that image's libraries are in. A process
# that execs goes on in the same log: a library "needed by" an object that this image has not
# loaded is the next image's.
#
# binutils (ar, ranlib, nm, ld) opens every plugin that lies in its bfd-plugins folder, so a
# plugin there, and what only it needs, is loaded because some package of this machine put it
# there; a fresh machine without it builds the same. Those are left out.
shopt -s nullglob
logged=("$logs"/*)
if [ ${#logged[@]} -eq 0 ]; then
  echo "check-runtime-packages: nothing was recorded in $logs (was LD_DEBUG_OUTPUT set?)" >&2
  exit 1
fi
printf '%s\0' "${logged[@]}" | xargs -0 awk '
  function flush(to,   i) { for (i = 0; i < n; i++) print pending[i] "\t" to; n = 0 }
  function image() { flush(program); split("", mine); split("", optional); running = 0 }
  FNR == 1 { image(); program = tried = by = "" }
  { sub(/^ *[0-9]+:\t/, "") }
  /^  trying file=/ { tried = substr($0, 15); next }
  /^file=.*;  needed by / {
    by = $0; sub(/.*;  needed by /, "", by); sub(/ \[[0-9]+\]$/, "", by)
    if (running && !(by in mine)) image()
    next
  }
  /^file=.*;  dynamically loaded by / { by = ""; next }
  /^file=.*;  generating link map$/ {
    name = $0; sub(/^file=/, "", name); sub(/ \[[0-9]+\];  generating link map$/, "", name)
    if (index(name, "/")) tried = name
    mine[tried] = 1
    if (tried ~ /\/bfd-plugins\// || by in optional) { optional[tried] = 1; next }
    if (running) print tried "\t" program; else pending[n++] = tried
    next
  }
  /^initialize program: / {
    program = substr($0, 21); flush(program); print program "\t" program; running = 1
  }
  END { flush(program) }' | sort -u >"$work/loads"

# Executables started by a bare name are found in PATH, as the process found them.
while IFS=$'\t' read -r file program; do
  case "$file" in
    /*) ;;
    *) file="$(type -P -- "$file" || true)"; [ -n "$file" ] || continue ;;
  esac
  case "$program" in
    */run/tool/* | */run/demos/*) list="run" ;;
    *) list="test" ;;
  esac
  case "$file" in
    "$root"/* | /tmp/* | "${TMPDIR:-/tmp}"/*) continue ;;
  esac
  printf '%s\t%s\t%s\n' "$list" "$file" "${program##*/}"
done <"$work/loads" | sort -u >"$work/used"

# Each file's package. dpkg knows a file by the path its package ships it under, which on a
# merged-/usr system may be the /usr or the top-level twin of the loaded path, or the target
# of a symlink.
cut -f2 "$work/used" | sort -u | while read -r file; do
  real="$(readlink -f -- "$file" 2>/dev/null || echo "$file")"
  for p in "$file" "$real"; do
    echo "$p"
    case "$p" in
      /usr/*) echo "${p#/usr}" ;;
      *) echo "/usr$p" ;;
    esac
  done | sort -u | sed "s|^|$file\t|"
done >"$work/candidates"
cut -f2 "$work/candidates" | sort -u | { xargs -r dpkg-query -S 2>/dev/null || true; } |
  awk '!/^diversion by/ {
         i = index($0, ": /"); path = substr($0, i + 2); split(substr($0, 1, i - 1), p, ", ")
         for (k in p) { sub(/:.*/, "", p[k]); print path "\t" p[k] }
       }' | sort -u >"$work/owners"

# What a fresh machine has after each list's set-up.
run_names="$("$setup" --list run)"
test_names="$("$setup" --list test)"
mapfile -t run_list <<<"$run_names"
mapfile -t test_list <<<"$test_names"
mapfile -t base < <(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Priority}\n' |
  awk -F'\t' '$1 ~ /^ii/ && ($3 == "yes" || $4 == "required") { print $2 }')
present() {  # the packages named and all that they depend on, as apt-cache lists them
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "$@" apt "${base[@]}" |
    awk '/^[^ <]/ { sub(/:.*/, ""); print }' | sort -u
}
# apt-cache takes most of the check's time: it is asked only for a list that a file is held to.
: >"$work/present.run"
: >"$work/present.test"
if grep -q $'^run\t' "$work/used"; then present "${run_list[@]}" >"$work/present.run"; fi
if grep -q $'^test\t' "$work/used"; then present "${test_list[@]}" >"$work/present.test"; fi

# One line per package missing from a list, with the files that come from it and the programs
# that used them.
awk -F'\t' -v setup="${setup#"$root"/}" '
  function append(to, item) { return index(", " to ", ", ", " item ", ") ? to : to (to == "" ? "" : ", ") item }
  FILENAME ~ /candidates$/ { twin[$2] = twin[$2] SUBSEP $1; next }
  FILENAME ~ /owners$/ {
    n = split(twin[$1], f, SUBSEP)
    for (i = 2; i <= n; i++) owner[f[i]] = owner[f[i]] " " $2
    next
  }
  FILENAME ~ /present[.]run$/ { has["run", $1] = 1; next }
  FILENAME ~ /present[.]test$/ { has["test", $1] = 1; next }
  {
    m = split(owner[$2], pkgs, " ")
    for (j = 1; j <= m; j++) if (has[$1, pkgs[j]]) next
    key = $1 SUBSEP (m ? pkgs[1] : "")
    if (!(key in files)) order[++count] = key
    files[key] = append(files[key], $2)
    users[key] = append(users[key], $3)
  }
  END {
    for (i = 1; i <= count; i++) {
      key = order[i]; split(key, k, SUBSEP)
      if (k[2] == "")
        printf "%s (used by %s) belongs to no Debian package: a fresh machine will not have it.\n",
          files[key], users[key]
      else
        printf "Add %s to the %s list of %s (and the README): a fresh machine would not have %s " \
          "(used by %s), which comes from it and from no package of that list or their " \
          "dependencies.\n", k[2], k[1], setup, files[key], users[key]
    }
    exit count > 0
  }' "$work/candidates" "$work/owners" "$work/present.run" "$work/present.test" "$work/used" >&2
echo "check-runtime-packages: the $(cut -f2 "$work/used" | sort -u | wc -l) programs and libraries" \
  "that the run used all come from packages that the set-up installs."
