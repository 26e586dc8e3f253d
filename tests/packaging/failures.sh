# Sourced by the checks here: fail MESSAGE says what is wrong and counts it, and the check goes
# on to find the rest; finish MESSAGE ends the check, with exit status 1 after any failure.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$*"
}
