#!/usr/bin/env bash
# Checks that the program's #include lines follow the layers of
# docs/ARCHITECTURE.md: a folder may include headers of its own layer and of
# the layers below it, never of a layer above. The includes that go upward
# today are listed in tools/layering-exceptions.txt ("from-file ->
# included-header", one a line); the list may only shrink: an upward include
# missing from it fails, and so does a listed one that is gone.
# Only Qt's own backend (platform/ui/qt/) and the program's entry point
# (app/main.cpp) may include Qt or the Qt backend.
set -euo pipefail
cd "$(dirname "$0")/.."

exceptions=tools/layering-exceptions.txt

# Layers from the bottom up; folders on one line are one layer.
layers='
platform
common
device
acquisition scope
generator
recorder
bode
settings
bridge
app controllib
'

folders=$(echo "$layers" | tr ' ' '\n' | grep -v '^$' | tr '\n' ' ')
# shellcheck disable=SC2086
files=$(find $folders -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | LC_ALL=C sort)

# shellcheck disable=SC2086
grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files |
LC_ALL=C awk -v layers="$layers" -v exceptions="$exceptions" '
BEGIN {
    n = split(layers, rows, "\n")
    rank = 0
    for (i = 1; i <= n; ++i) {
        if (rows[i] ~ /^[[:space:]]*$/) continue
        m = split(rows[i], names, " ")
        for (j = 1; j <= m; ++j) layer[names[j]] = rank
        ++rank
    }
    while ((getline line < exceptions) > 0) {
        sub(/#.*/, "", line)
        gsub(/^[[:space:]]+|[[:space:]]+$/, "", line)
        if (line == "") continue
        if (line !~ /^[^ ]+ -> [^ ]+$/) { printf "%s: not \"from-file -> included-header\": %s\n", exceptions, line; bad = 1; continue }
        if (line in listed) { printf "%s: listed twice: %s\n", exceptions, line; bad = 1 }
        listed[line] = 1
    }
}
{
    file = $0; sub(/:.*/, "", file)
    text = substr($0, length(file) + 2)
    if (match(text, /"[^"]+"/)) {
        header = substr(text, RSTART + 1, RLENGTH - 2)
    } else if (match(text, /<[^>]+>/)) {
        header = substr(text, RSTART + 1, RLENGTH - 2)
        if (header ~ /^Q/ && file !~ /^platform\/ui\/qt\//) {
            printf "%s includes <%s>: only platform/ui/qt/ includes Qt\n", file, header
            bad = 1
        }
        next
    } else next
    if (header ~ /^platform\/ui\/qt\// && file !~ /^platform\/ui\/qt\// && file != "app/main.cpp") {
        printf "%s includes %s: only app/main.cpp creates the Qt backend\n", file, header
        bad = 1
    }
    from = file; sub(/\/.*/, "", from)
    to = header; sub(/\/.*/, "", to)
    if (!(to in layer) || layer[to] <= layer[from]) next
    # Every layer registers its module-level state.
    if (header == "common/module_state.h") next
    pair = file " -> " header
    if (pair in listed) { seen[pair] = 1; next }
    printf "%s includes %s: %s is above %s\n", file, header, to, from
    bad = 1
}
END {
    for (pair in listed)
        if (!(pair in seen)) {
            printf "%s: \"%s\" no longer happens: remove the line\n", exceptions, pair
            bad = 1
        }
    exit bad
}'
echo "Layering: every include follows docs/ARCHITECTURE.md (or is a listed exception)."
