#!/usr/bin/env bash
# Checks plivet's bash completion against the program itself: every command
# of 'plivet --help' and every option listed by each command's --help is
# offered, and --shape offers the names 'plivet shapes' lists.
#
#   completion_test.sh COMPLETION_FILE FOLDER_OF_PLIVET
set -euo pipefail
completion=$1
PATH="$2:$PATH"

# The bash-completion helpers the script uses, reduced to what is tested here.
_init_completion()
{
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${words[cword]}
    prev=${words[cword - 1]}
}
_filedir() { :; }
# shellcheck source=/dev/null
source "$completion"

offered()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _plivet
    printf '%s\n' "${COMPREPLY[@]}"
}

failures=0
expect_offered()
{
    local word=$1 list=$2 context=$3
    if ! grep -qxF -- "$word" <<<"$list"; then
        echo "not offered after '$context': $word" >&2
        failures=$((failures + 1))
    fi
}

commands=$(plivet --help | sed -n '/^commands:/,/^$/p' | awk '/^  [a-z]/ {print $1}')
list=$(offered plivet -)
for option in $(plivet --help | grep -E '^  -' | grep -oE -- '--[a-z][a-z-]*') --version; do
    expect_offered "$option" "$list" "plivet -"
done
[ -n "$commands" ] || { echo "plivet --help lists no commands" >&2; exit 1; }
list=$(offered plivet "")
for command in $commands help; do
    expect_offered "$command" "$list" "plivet"
done

for command in $commands; do
    list=$(offered plivet "$command" --)
    # Every long option of the lines that list options ("  -j, --jobs N", "  --shape S").
    for option in $(plivet "$command" --help | grep -E '^  -' | grep -oE -- '--[a-z][a-z-]*') --help; do
        expect_offered "$option" "$list" "plivet $command"
    done
done

shapes=$(plivet shapes | cut -f1)
[ -n "$shapes" ] || { echo "plivet shapes lists nothing" >&2; exit 1; }
list=$(offered plivet deform in.png out.png --shape "")
for name in $shapes; do
    expect_offered "$name" "$list" "--shape"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "completion offers $(wc -w <<<"$commands") commands, their options and $(wc -w <<<"$shapes") shape names"
