#!/bin/sh
# make-man.sh TEMPLATE PAGE.gz PROGRAM VERSION DATE
#
# Writes the manual page PAGE.gz (gzip -9n, as Debian installs them) from TEMPLATE, man(7)
# source in which
#   @VERSION@, @DATE@   are the project's version and the date of its release;
#   @HELP_TEXT@         (a line of its own) becomes the prose of PROGRAM --help;
#   @HELP_OPTIONS@      the options PROGRAM --help lists;
#   @VERB_LIST@         the verbs PROGRAM --help lists, each with its summary;
#   @VERBS@             a subsection for each of those verbs holding its whole VERB --help.
# The texts come from the program itself, so that the page says what --help says; the verbs
# are the lines "  NAME  summary" of PROGRAM --help. A help that fails or prints nothing,
# and a listed name that is no verb, fail the page.
set -eu

template=$1
page=$2
program=$3
version=$4
date=$5
here=$(dirname "$0")
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "make-man.sh: $*" >&2
    exit 1
}

# PROGRAM [VERB] --help into FILE, which must not stay empty.
help_of() {
    file=$1
    shift
    "$program" "$@" --help >"$file" || fail "'$name $* --help' failed"
    [ -s "$file" ] || fail "'$name $* --help' printed nothing"
}

roff() {
    awk -v part="$1" -f "$here/help2roff.awk" "$2"
}

help_of "$work/help"
roff text "$work/help" >"$work/HELP_TEXT"
roff options "$work/help" >"$work/HELP_OPTIONS"

: >"$work/VERB_LIST"
: >"$work/VERBS"
if grep -q '@VERB' "$template"; then
    awk '/^  [a-z][a-z0-9-]* +[^ ]/' "$work/help" >"$work/verbs"
    [ -s "$work/verbs" ] || fail "'$name --help' lists no verbs"
    while read -r verb summary; do
        help_of "$work/verb" "$verb"
        head -n 1 "$work/verb" | grep -q "^usage: $name $verb" ||
            fail "'$name $verb --help' does not start with 'usage: $name $verb': is '$verb' a verb?"
        printf '.TP 18\n.B %s\n%s\n' "$verb" "$summary" | sed 's/-/\\-/g' >>"$work/VERB_LIST"
        printf '.SS %s\n' "$verb" | sed 's/-/\\-/g' >>"$work/VERBS"
        roff all "$work/verb" >>"$work/VERBS"
    done <"$work/verbs"
fi

awk -v version="$version" -v date="$date" -v parts="$work" '
    /^@(HELP_TEXT|HELP_OPTIONS|VERB_LIST|VERBS)@$/ {
        file = parts "/" substr($0, 2, length($0) - 2)
        while ((getline text < file) > 0)
            print text
        close(file)
        next
    }
    {
        gsub(/@VERSION@/, version)
        gsub(/@DATE@/, date)
        print
    }' "$template" >"$work/page"
gzip -9n <"$work/page" >"$work/page.gz"
mv "$work/page.gz" "$page"
