#!/usr/bin/env bash
# Every long option that `koberlin-cli --help` names has an entry in the manual page
# and is offered by the bash completion, so that a new option cannot ship undocumented;
# and the completion offers the modes of --from.
#
#   options_documented.sh KOBERLIN_CLI MANUAL_PAGE COMPLETION
set -euo pipefail
cli=$1 page=$2 completion=$3

bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -f "$bash_completion" ]; then
  echo "SKIP: $bash_completion is missing (Debian package bash-completion)"
  exit 77
fi

# The words the completion offers for a command line whose last word is being typed.
completions() {
  bash -c '
    source "$1" && source "$2" || exit 1
    shift 2
    COMP_WORDS=(koberlin-cli "$@")
    COMP_CWORD=$#
    COMP_LINE="koberlin-cli $*"
    COMP_POINT=${#COMP_LINE}
    _koberlin_cli
    printf "%s\n" "${COMPREPLY[@]}"
  ' completions "$bash_completion" "$completion" "$@"
}

# The options the manual page describes: the tags of its .TP items, "\-" read as "-".
described=$(awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$page" | sed 's/\\-/-/g')
offered=$(completions --)
# KOBERLIN_CLI_LAUNCHER, when set, is the emulator command that runs a cross-built converter.
options=$(${KOBERLIN_CLI_LAUNCHER:-} "$cli" --help | grep -oE -- '--[a-z][a-z0-9]*(-[a-z0-9]+)*' | sort -u)
[ -n "$options" ] || { echo "no options found in koberlin-cli --help"; exit 1; }

status=0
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

modes=$(completions --from '' | sort | tr '\n' ' ')
if [ "$modes" != "gamma rl vswr z " ]; then
  echo "$completion: --from offers '$modes', expected 'gamma rl vswr z '"
  status=1
fi
exit $status
