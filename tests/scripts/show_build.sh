#!/usr/bin/env bash
# The filter of scripts/run's build output: silent for a build with nothing to
# do, and otherwise passing each line on while the build is still running. The
# build stand-in writes its next line only once the one before has come out,
# so a filter that held its input back would leave it waiting in vain.
set -euo pipefail
source "$1/scripts/build.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

up_to_date=("[  5%] Built target dovrel_platform" "make[2]: Nothing to be done for 'all'."
            "[ 10%] Automatic MOC for target dovrel_db" "[ 10%] Built target dovrel_db")
out="$(printf '%s\n' "${up_to_date[@]}" | dovrel_show_build)"
[ -z "$out" ] || { echo "an up-to-date build printed: $out" >&2; exit 1; }

# Waits (a minute at most) until the filter has passed `line` on.
passed_on()
{
    for _ in $(seq 600); do
        grep -qxF "$1" "$dir/out" && return 0
        sleep 0.1
    done
    echo "not passed on while the build ran: $1" >&2
    return 1
}

build()
{
    echo "${up_to_date[0]}"
    for line in "[ 12%] Building CXX object src/db/RowSet.cpp.o" "[ 13%] Linking CXX static library libdovrel_db.a" "[ 14%] Built target dovrel_db"; do
        echo "$line"
        passed_on "$line"
    done
    printf 'no newline at the end'
}
build | dovrel_show_build >"$dir/out"
expected="${up_to_date[0]}
[ 12%] Building CXX object src/db/RowSet.cpp.o
[ 13%] Linking CXX static library libdovrel_db.a
[ 14%] Built target dovrel_db
no newline at the end"
[ "$(cat "$dir/out")" = "$expected" ] || { echo "printed:"; cat "$dir/out"; exit 1; } >&2
