#!/bin/sh
# check_man_pages.sh CLI MAN_DIR
# Every verb dpmr-cps-cli --help lists has a section of its own in dpmr-cps-cli(1) naming every
# option of its own --help, and the three pages are read by man without a warning.
set -eu
cli=$1
pages=$2
. "$(dirname "$0")/failures.sh"

verbs=$("$cli" --help | awk '/^verbs:/ { on = 1; next } on && /^$/ { exit } on { print $1 }')
[ -n "$verbs" ] || fail "dpmr-cps-cli --help lists no verbs under 'verbs:'"
source=$(gzip -dc "$pages/dpmr-cps-cli.1.gz")
for verb in $verbs; do
    escaped=$(printf '%s' "$verb" | sed 's/-/\\-/g')
    section=$(printf '%s\n' "$source" | awk -v head=".SS $escaped" '$0 == head { on = 1; next } on && /^\.S[SH] / { exit } on')
    if [ -z "$section" ]; then
        fail "dpmr-cps-cli(1) has no section for the verb $verb"
        continue
    fi
    for option in $("$cli" "$verb" --help | grep -o -- '^  -[^ ]*\(, -[^ ]*\)*' | tr ',' ' '); do
        [ "$option" = "--" ] && continue
        escaped=$(printf '%s' "$option" | sed 's/-/\\-/g')
        printf '%s\n' "$section" | grep -qF -- "$escaped" || fail "dpmr-cps-cli(1) does not name $verb's option $option"
    done
done

for page in dpmr-cps dpmr-cps-cli dpmr-radio-sim; do
    # As lintian reads them.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pages/$page.1.gz" 2>&1 >/dev/null) ||
        fail "man cannot read $page.1.gz: $warnings"
    [ -z "$warnings" ] || fail "man warns about $page.1.gz: $warnings"
done

finish "manual pages: every verb and option of dpmr-cps-cli named; no warnings"
