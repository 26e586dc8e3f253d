#!/bin/bash
# check_completion.sh COMPLETION CLI_DIR
# Sources the bash completion of dpmr-cps-cli (with the bash-completion package's functions)
# and checks what it offers: verbs, a verb's options, an option's choices, the serial ports,
# and files by the kind each argument of a verb names.
# No "set -u": the bash-completion functions are not written for it.
completion=$1
PATH=$(cd "$2" && pwd):$PATH
. "$(dirname "$0")/failures.sh"

main=/usr/share/bash-completion/bash_completion
[ -r "$main" ] || { echo "FAIL: $main is missing (scripts/install-deps.sh installs bash-completion)" >&2; exit 1; }
source "$main"
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files/folder" "$work/dev/serial/by-id"
touch "$work"/dev/{ttyUSB0,ttyACM1,ttyS0,serial/by-id/usb-cable-port0}
_dpmr_cps_cli_dev=$work/dev
cd "$work/files"
touch fleet.dat old.dat list.csv fleet.txt notes.md radio

# What the completion offers for the command line "$1", the cursor at its end, sorted.
offers() {
    local line=$1
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _dpmr_cps_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

# line, then what it must offer ("contains: ..." where only some words are checked)
cases=(
    'dpmr-cps-cli ex'                               'export export-contacts export-csv'
    'dpmr-cps-cli --v'                              '--version'
    'dpmr-cps-cli write --'                         'contains: --force --port --quiet --radio-id-from --trace --verify'
    'dpmr-cps-cli new --band '                      '136-174 350-390 400-470'
    'dpmr-cps-cli read --port '                     "$work/dev/serial/by-id/usb-cable-port0 $work/dev/ttyACM1 $work/dev/ttyUSB0"
    'dpmr-cps-cli read --port=/nothing/here/ra'     ''
    'dpmr-cps-cli read --port ra'                   'radio'
    'dpmr-cps-cli info '                            'fleet.dat folder old.dat'
    'dpmr-cps-cli import-csv fleet.dat '            'folder list.csv'
    'dpmr-cps-cli export fleet.dat '                'fleet.txt folder'
    'dpmr-cps-cli import '                          'fleet.txt folder'
    'dpmr-cps-cli write --port /dev/ttyUSB0 --verify ' 'fleet.dat folder old.dat'
    'dpmr-cps-cli write --port=x -- '               'fleet.dat folder old.dat'
    'dpmr-cps-cli diff fleet.dat o'                 'old.dat'
    'dpmr-cps-cli read --trace '                    'fleet.dat fleet.txt folder list.csv notes.md old.dat radio'
    'dpmr-cps-cli nonsense '                        ''
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    line=${cases[i]}
    want=${cases[i + 1]}
    got=$(offers "$line")
    if [[ $want == contains:* ]]; then
        for word in ${want#contains: }; do
            [[ " $got " == *" $word "* ]] || fail "'$line' offers '$got', without $word"
        done
    elif [[ $got != "$want" ]]; then
        fail "'$line' offers '$got', not '$want'"
    fi
done

finish "completion: $((${#cases[@]} / 2)) command lines offer what they should"
