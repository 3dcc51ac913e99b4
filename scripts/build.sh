# Sourced by scripts/run, scripts/test and scripts/bench: configures and
# builds the project in $BUILD with the given build type.
#
# ccache, when installed, keeps compiled files in its own folder outside the
# clone (~/.cache/ccache, or $CCACHE_DIR), so that a later build on the same
# machine, even of a fresh clone in another folder, takes them from there.
# A machine without it builds everything, only slower.

dovrel_configure()
{
    local type="$1"
    shift
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        # Paths relative to the clone, so that clones in other folders share
        # the cache; the sloppiness lets it cache files built with the
        # precompiled headers.
        export CCACHE_BASEDIR="$ROOT"
        export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
        export CCACHE_NOHASHDIR=1
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
}

# Seconds since the epoch, to time the steps.
dovrel_now() { date +%s; }
dovrel_took() { local s=$(( $(dovrel_now) - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# Make's lines for what was already up to date.
DOVREL_UP_TO_DATE='^((\[ *[0-9]+%\] )?(Built target |Automatic (MOC|RCC|MOC and UIC) for target )|g?make(\[[0-9]+\])?: (Entering|Leaving|Nothing to be done)|Consolidate compiler generated dependencies)'

# Passes a build's output on line by line as it comes, from the first line
# that says something is being built (the lines before it with it); a build
# with nothing to do prints nothing. Read by the shell itself: a filter
# program would hold piped lines in its buffer until it had a block of them.
dovrel_show_build()
{
    local line held=()
    while IFS= read -r line || [[ -n $line ]]; do
        held+=("$line")
        [[ $line =~ $DOVREL_UP_TO_DATE ]] || break
    done
    [[ ${#held[@]} -eq 0 || ${held[-1]} =~ $DOVREL_UP_TO_DATE ]] && return 0
    printf '%s\n' "${held[@]}"
    while IFS= read -r line || [[ -n $line ]]; do
        printf '%s\n' "$line"
    done
}
