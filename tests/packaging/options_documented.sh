#!/usr/bin/env bash
# The manual page and bash completion that the build writes from the option table, as
# they are packaged: every long option that `koberlin-cli --help` names has an entry in
# the page and is offered by the completion, the page renders without a warning (the
# check lintian makes), and the completion offers what each option's value can be.
#
#   options_documented.sh KOBERLIN_CLI MANUAL_PAGE COMPLETION
set -euo pipefail
cli=$1 page=$2 completion=$3

bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -f "$bash_completion" ]; then
  echo "SKIP: $bash_completion is missing (Debian package bash-completion)"
  exit 77
fi

# The words the completion offers for a command line whose last word is being typed,
# sorted, on one line.
completions() {
  bash -c '
    source "$1" && source "$2" || exit 1
    shift 2
    COMP_WORDS=(koberlin-cli "$@")
    COMP_CWORD=$#
    COMP_LINE="koberlin-cli $*"
    COMP_POINT=${#COMP_LINE}
    _koberlin_cli
    [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"
  ' completions "$bash_completion" "$completion" "$@" | sort | tr '\n' ' '
}

status=0

# The options the manual page describes: the tags of its .TP items, "\-" read as "-".
described=$(awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$page" | sed 's/\\-/-/g')
offered=$(completions -- | tr ' ' '\n')
# KOBERLIN_CLI_LAUNCHER, when set, is the emulator command that runs a cross-built converter.
options=$(${KOBERLIN_CLI_LAUNCHER:-} "$cli" --help | grep -oE -- '--[a-z][a-z0-9]*(-[a-z0-9]+)*' | sort -u)
[ -n "$options" ] || { echo "no options found in koberlin-cli --help"; exit 1; }
for option in $options; do
  if ! grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" <<<"$described"; then
    echo "$page: no entry for $option"
    status=1
  fi
  if ! grep -qx -- "$option" <<<"$offered"; then
    echo "$completion: does not offer $option"
    status=1
  fi
done

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$page: $warnings"
  status=1
fi

# What the completion offers, in a folder of one file of each kind that matters.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
touch a.s1p b.s12p c.ts chart.svg notes.txt
mkdir sub
# arguments typed so far (the last one being completed) | what is offered
cases=(
  "--fr|--from "
  "--tsv --s|--series --smith --standard-parts --strict --summary "
  "--from ''|gamma rl vswr z "
  "--from=v|vswr "
  "--z0 ''|"
  "--ports ''|"
  "--smith ''|chart.svg sub "
  "--touchstone ''|a.s1p b.s12p c.ts sub "
  # files after --touchstone are more of them, options excepted
  "--touchstone a.s1p ''|a.s1p b.s12p c.ts sub "
  "--touchstone a.s1p --p|--plot --plot-quantity --ports "
  "--plot ''|chart.svg sub "
  "--plot-quantity ''|gain gamma mismatch rl vswr "
  # after -- every word is a value
  "-- --|"
  "--from z ''|"
)
for case in "${cases[@]}"; do
  eval "set -- ${case%%|*}"
  got=$(completions "$@")
  if [ "$got" != "${case#*|}" ]; then
    echo "$completion: for '${case%%|*}' offers '$got', expected '${case#*|}'"
    status=1
  fi
done
exit $status
