# Turns a program's --help text into man(7) source. The help texts follow a few plain shapes:
#
#   usage: PROGRAM ...          the usage, with indented continuation lines
#   A line of prose.            prose, filled; a blank line starts a new paragraph
#   options:                    a line of its own ending in ':' heads what follows
#     --name VALUE  text        an item: a tag, two or more spaces, its text, and indented
#                   more text   continuation lines (options, a verb list, stock sets)
#     an indented line          anything else indented is shown as it stands (examples)
#
# Set part to choose what is written:
#   all       everything (a verb's help under its subsection)
#   text      the prose and the shown lines, without the usage and the items (a description)
#   options   only the items whose tag starts with '-' (an OPTIONS section)

function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    return s
}

# A line of man source that starts with '.' or "'" would be read as a request.
function line(s) {
    if (s ~ /^[.']/)
        s = "\\&" s
    print s
}

# An item's tag: option names in bold, the values they take in italics.
function tag(s,    n, words, i, out, w) {
    n = split(s, words, / /)
    out = ""
    for (i = 1; i <= n; i++) {
        w = words[i]
        if (w ~ /^-/) {
            sub(/,$/, "", w)
            out = out (i > 1 ? " " : "") "\\fB" esc(w) "\\fR" (words[i] ~ /,$/ ? "," : "")
        } else if (w ~ /^[A-Z]/ && prev_option) {
            out = out " \\fI" esc(w) "\\fR"
        } else {
            out = out (i > 1 ? " " : "") "\\fB" esc(w) "\\fR"
        }
        prev_option = (w ~ /^-/)
    }
    prev_option = 0
    return out
}

function flush_shown() {
    if (shown != "") {
        if (part != "options") {
            print ".PP"
            print ".RS 4"
            print ".nf"
            printf "%s", shown
            print ".fi"
            print ".RE"
        }
        shown = ""
    }
}

function end_block() {
    flush_shown()
    in_item = 0
    item_indent = 0
    in_usage = 0
}

BEGIN {
    if (part == "")
        part = "all"
    paragraph = 1
}

# The usage and its continuation lines: the program's name in bold, as it stands otherwise.
/^[Uu]sage: / {
    end_block()
    in_usage = 1
    text = substr($0, 8)
    if (part == "all") {
        print ".PP"
        print ".nf"
        split(text, words, / /)
        rest = substr(text, length(words[1]) + 1)
        if (words[2] ~ /^[a-z][a-z0-9-]*$/) {
            rest = substr(rest, length(words[2]) + 2)
            line("\\fB" esc(words[1]) " " esc(words[2]) "\\fR" esc(rest))
        } else {
            line("\\fB" esc(words[1]) "\\fR" esc(rest))
        }
    }
    next
}
in_usage && /^ / {
    if (part == "all")
        line(esc(substr($0, 8)))
    next
}
in_usage {
    if (part == "all")
        print ".fi"
    in_usage = 0
}

/^[ \t]*$/ {
    end_block()
    paragraph = 1
    next
}

# A heading: a line of its own that ends in ':' and opens a paragraph.
paragraph && /^[A-Za-z][^:]*:$/ {
    end_block()
    if (part == "all") {
        print ".PP"
        line("\\fI" esc($0) "\\fR")
    }
    paragraph = 0
    next
}

# An item: two spaces, a tag, two or more spaces, its text.
/^  [^ ].*[^ ]   *[^ ]/ {
    flush_shown()
    body = substr($0, 3)
    match(body, /   */)
    head = substr(body, 1, RSTART - 1)
    item_text = substr(body, RSTART + RLENGTH)
    in_item = (part == "all" || part == "options" && head ~ /^-/)
    if (in_item) {
        print ".TP"
        line(tag(head))
        line(esc(item_text))
    }
    item_indent = 2 + RSTART + RLENGTH - 1
    paragraph = 0
    next
}

# An item's continuation: indented further than its tag.
item_indent && /^    / {
    if (in_item) {
        sub(/^ +/, "")
        line(esc($0))
    }
    next
}

# Other indented lines are shown as they stand.
/^ / {
    item_indent = 0
    in_item = 0
    text = esc(substr($0, 3))
    shown = shown (text ~ /^[.']/ ? "\\&" : "") text "\n"
    paragraph = 0
    next
}

# Prose.
{
    flush_shown()
    item_indent = 0
    in_item = 0
    if (part == "options")
        next
    if (paragraph)
        print ".PP"
    line(esc($0))
    paragraph = 0
}

END {
    if (in_usage && part == "all")
        print ".fi"
    flush_shown()
}
