#!/usr/bin/env bash
# The commands the README and docs/*.md quote must name what exists: the
# files run with bash or python3, the targets of `cmake --build build
# --target`, and the tests (-R) and labels (-L, -LE) of ctest lines, in the
# build folder the line names with --test-dir (build/ when it names none).
# A test of build-windows/ is looked for among the tests the Windows build
# declares, as this build has none of them.
# Usage: commands.sh SOURCE_DIR BINARY_DIR
set -uo pipefail
source_dir=$1 binary_dir=$2

# This build's tests and labels, from a copy of its test files, so that
# asking ctest does not overwrite the log of the ctest run this test is in.
listing=$(mktemp -d)
trap 'rm -rf "$listing"' EXIT
(cd "$binary_dir" && find . -name CTestTestfile.cmake -exec cp --parents {} "$listing" \;)
mapfile -t tests < <(ctest --test-dir "$listing" -N | sed -n 's/^ *Test *#[0-9]*: //p')
mapfile -t labels < <(ctest --test-dir "$listing" --print-labels | sed '1,/^All Labels:/d; s/^ *//')
mapfile -t targets < <(cmake --build "$binary_dir" --target help |
    sed -n 's/^\.\.\. \([^ ]*\).*/\1/p; s/^\([^ :]*\): .*/\1/p')
# The Windows build's: its offscreen and wine_* programs, and the names it
# gives its other tests.
mapfile -t windows_tests < <(
    cd "$source_dir/tests" && ls unit/tst_*.cpp soak/tst_*.cpp wine/wine_*.cpp | xargs -n1 basename |
        sed 's/\.cpp$//'
    sed -n 's/.*add_test(NAME \([A-Za-z0-9_]*\).*/\1/p' wine/*.cmake wine/CMakeLists.txt)
[ ${#tests[@]} -gt 0 ] && [ ${#labels[@]} -gt 0 ] && [ ${#targets[@]} -gt 0 ] ||
    { echo "FAIL: could not list the tests, labels or targets of $binary_dir"; exit 1; }

problems=0 checked=0
problem() {
    echo "FAIL: $where: $*"
    problems=$((problems + 1))
}
# Whether regular expression $1 matches one of the remaining arguments.
matches_one() {
    local pattern=$1 name
    shift
    for name in "$@"; do
        [[ $name =~ $pattern ]] && return 0
    done
    return 1
}

check_line() {
    local line=$1 words=() i build=build word next
    line=${line//\`/ }
    read -ra words <<<"${line//[\'\"]/}"
    for ((i = 0; i < ${#words[@]}; i++)); do
        [ "${words[i]}" = --test-dir ] && build=${words[i + 1]%/}
    done
    for ((i = 0; i < ${#words[@]}; i++)); do
        word=${words[i]} next=${words[i + 1]:-}
        next=${next%\`} next=${next%[.,;:)]}
        case $word in
        bash | python3)
            [[ $next == */* ]] || continue
            checked=$((checked + 1))
            [ -f "$source_dir/$next" ] || problem "$word $next: no such file"
            ;;
        --target)
            [[ $line == *"cmake --build build "* ]] || continue
            checked=$((checked + 1))
            matches_one "^$next\$" "${targets[@]}" || problem "--target $next: no such target"
            ;;
        -R | --tests-regex)
            checked=$((checked + 1))
            if [[ $build == build-windows* ]]; then
                matches_one "$next" "${windows_tests[@]}" ||
                    problem "-R $next: no test of the Windows build matches"
            else
                matches_one "$next" "${tests[@]}" || problem "-R $next: no test matches"
            fi
            ;;
        -L | -LE | --label-regex | --label-exclude)
            [[ $build == build-windows* ]] && continue
            local label
            for label in ${next//|/ }; do
                checked=$((checked + 1))
                matches_one "^$label\$" "${labels[@]}" || problem "$word $label: no such label"
            done
            ;;
        esac
    done
}

for file in "$source_dir"/README.md "$source_dir"/docs/*.md; do
    number=0
    while IFS= read -r line; do
        number=$((number + 1))
        [[ $line =~ (bash|python3|--target|ctest) ]] || continue
        where="${file#"$source_dir"/}:$number"
        check_line "$line"
    done <"$file"
done

# A pattern that stopped finding the commands would pass everything.
[ $checked -ge 10 ] || { echo "FAIL: only $checked names found to check"; exit 1; }
echo "$checked names checked, $problems not found"
[ $problems -eq 0 ]
