#!/usr/bin/env bash
# Makes what users download, from one commit (HEAD unless given), in dist/:
# the Debian 12 and Debian 13 packages, the Windows installer and zip,
# SHA256SUMS and RELEASE-NOTES.md (from the changelog's first entry).
#
#   bash scripts/release.sh [--check] [COMMIT]
#
#   --check   builds everything a second time, from scratch, and fails
#             unless both builds give the same bytes
#
# Nothing comes from the working tree: the commit is exported with
# git archive into a minimal Debian root of each release (made once with
# debootstrap and kept in $TESSARO_CACHE, else ~/.cache/tessaro, under
# release/), and its own scripts/release-root.sh builds there. The Windows
# files are built in the Debian 12 root, with Qt for Windows built from
# Debian 12's qt6-base source, whatever system runs this. Each package must
# pass its release's lintian, and is installed with apt into a fresh copy of
# its release's root, where the installed program is started and ended.
# SOURCE_DATE_EPOCH is the commit's time. Needs root (debootstrap, chroot).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

check=false commit=HEAD
for arg in "$@"; do
    case $arg in
    --check) check=true ;;
    -*) die "unknown option $arg (--check)" ;;
    *) commit=$arg ;;
    esac
done
[ "$(id -u)" -eq 0 ] ||
    die "the release command makes Debian roots and works in them: run it as root (sudo bash scripts/release.sh)"
source "$TESSARO_ROOT/scripts/debian-root.sh"

# Root may read a clone that belongs to someone else.
git_=(git -C "$TESSARO_ROOT" -c safe.directory="$TESSARO_ROOT")
sha=$("${git_[@]}" rev-parse --verify --quiet "$commit^{commit}") || die "no commit '$commit'"
"${git_[@]}" cat-file -e "$sha:scripts/release-root.sh" 2>/dev/null ||
    die "commit $commit has no scripts/release-root.sh: it is older than the release command"
epoch=$("${git_[@]}" log -1 --format=%ct "$sha")

work=$TESSARO_CACHE_DIR/release
dist=$TESSARO_ROOT/dist
mkdir -p "$work"
exec 9>"$work/lock"
flock -n 9 || die "another release command is running (it holds $work/lock)"
started=$SECONDS

# Prints how long the run has taken, then what comes next.
say() {
    printf 'tessaro: [%2d:%02d] %s\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) "$*"
}

# Runs a command in root $1 with the --bind HOST:INSIDE pairs and NAME=value
# settings given before "--", in a plain environment. It runs in mount and
# process namespaces of its own: its mounts (proc, the devices, the binds)
# are never seen outside and go when it ends, with whatever it started.
root_run() {
    local root=$1 binds=() settings=()
    shift
    while [ "$1" = --bind ]; do
        binds+=("$2")
        shift 2
    done
    while [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    shift
    cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
    unshare --mount --pid --fork --propagation private /bin/bash -euc '
        root=$1 count=$2
        shift 2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        for ((i = 0; i < count; i++)); do
            mkdir -p "${1%%:*}" "$root${1#*:}"
            mount --bind "${1%%:*}" "$root${1#*:}"
            shift
        done
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    ' root_run "$root" ${#binds[@]} "${binds[@]}" "${settings[@]}" "$@"
}

# A fresh copy of the pristine root of Debian $1 (made the first time) at $2.
copy_root() {
    local release=$1 to=$2
    debian_make_root "$(debian_codename "$release")" "$work/debian-$release" "$work/debootstrap-$release.log"
    rm -rf --one-file-system "$to" "$to.part"
    cp -a --reflink=auto "$work/debian-$release" "$to.part"
    mv "$to.part" "$to"
}

# The commit's files, as git archive gives them, in /build/src of root $1.
export_commit() {
    rm -rf --one-file-system "$1/build"
    mkdir -p "$1/build/src" "$1/build/out"
    "${git_[@]}" archive --format=tar "$sha" | tar -x -C "$1/build/src"
}

# Runs release-root.sh's step $3... in root $1 of Debian release $2, with
# the downloaded packages of that release kept for the next root. A build
# root shares the cache, where Qt for Windows is built once.
release_step() {
    local root=$1 release=$2 binds=()
    shift 2
    mkdir -p "$work/apt-$release/partial"
    binds=(--bind "$work/apt-$release:/var/cache/apt/archives")
    [[ $root == */build-* ]] && binds+=(--bind "$TESSARO_CACHE_DIR:$TESSARO_CACHE_DIR")
    root_run "$root" "${binds[@]}" \
        SOURCE_DATE_EPOCH="$epoch" TESSARO_CACHE="$TESSARO_CACHE_DIR" ${TESSARO_JOBS:+TESSARO_JOBS=$TESSARO_JOBS} \
        -- bash /build/src/scripts/release-root.sh "$@"
}

# Builds every release file into folder $1, in the build roots, from
# scratch; with "first", brings the roots' packages up to date before and
# has lintian check the packages.
build_pass() {
    local into=$1 first=${2:-} release root
    rm -rf "$into"
    mkdir -p "$into"
    for release in 12 13; do
        root=$work/build-$release
        [ -f "$root/.complete" ] || copy_root "$release" "$root"
        export_commit "$root"
        if [ "$first" = first ]; then
            say "bringing the Debian $release build root up to date"
            release_step "$root" "$release" update
        fi
        say "building the Debian $release package"
        release_step "$root" "$release" deb "deb$release"
        if [ "$first" = first ]; then
            say "lintian on Debian $release"
            release_step "$root" "$release" lintian
        fi
        if [ "$release" = 12 ]; then
            say "building the Windows installer and zip in the Debian 12 root"
            release_step "$root" "$release" windows
        fi
        mv "$root/build/out/built-with" "$into/built-with-$release"
        mv "$root"/build/out/*.deb "$into/"
        if [ "$release" = 12 ]; then
            mv "$root"/build/out/*.exe "$root"/build/out/*.zip "$into/"
        fi
    done
}

# Installs package $2 into a fresh root of Debian $1 and starts it there.
try_package() {
    local release=$1 deb=$2 root=$work/try-$1
    say "installing $(basename "$deb") in a fresh Debian $release root"
    copy_root "$release" "$root"
    export_commit "$root"
    cp "$deb" "$root/build/out/"
    release_step "$root" "$release" try "/build/out/$(basename "$deb")" ||
        die "$(basename "$deb") did not install and run on Debian $release"
    rm -rf --one-file-system "$root"
}

# Prints the value of KEY=value line $2 of file $1.
built_with() {
    sed -n "s/^$2=//p" "$1"
}

# The release note: the changelog's first entry and what each file is for.
write_notes() {
    local staging=$1 version date deb12 deb13 exe zip gcc
    version=$(built_with "$staging/built-with-12" version)
    date=$("${git_[@]}" show "$sha:packaging/linux/changelog" |
        sed -n '0,/^ -- /s/^ -- .*>  *//p')
    deb12=$(cd "$staging" && echo *+deb12_*.deb)
    deb13=$(cd "$staging" && echo *+deb13_*.deb)
    exe=$(cd "$staging" && echo *-setup.exe)
    zip=$(cd "$staging" && echo *-win64.zip)
    gcc=$(built_with "$staging/built-with-12" windows_gcc)
    echo "# Tessaro $version"
    echo
    echo "Dated $(date -u -d "$date" +%Y-%m-%d) in the changelog; built from commit $sha."
    echo
    echo "## Changes"
    echo
    "${git_[@]}" show "$sha:packaging/linux/changelog" | awk '
        /^  \* / { if (item != "") print "- " item; item = substr($0, 5); next }
        /^    / && item != "" { sub(/^ +/, ""); item = item " " $0; next }
        /^ -- / { if (item != "") print "- " item; exit }'
    echo
    echo "## Files"
    echo
    echo "| File | For | Qt |"
    echo "| --- | --- | --- |"
    echo "| \`$deb12\` | Debian 12 (bookworm), 64-bit PC | Debian 12's, built against qt6-base $(built_with "$staging/built-with-12" qt) |"
    echo "| \`$deb13\` | Debian 13 (trixie), 64-bit PC | Debian 13's, built against qt6-base $(built_with "$staging/built-with-13" qt) |"
    echo "| \`$exe\` | 64-bit Windows: installer | included: built from Debian 12's qt6-base $(built_with "$staging/built-with-12" windows_qt) source with MinGW-w64's GCC (g++-mingw-w64-x86-64-posix $gcc) |"
    echo "| \`$zip\` | 64-bit Windows: the program folder, to unpack anywhere | the same as the installer's |"
    echo
    echo "On Debian, \`sudo apt install ./$deb12\` (or the Debian 13 file) installs the"
    echo "program with the Qt libraries it needs. \`sha256sum -c --ignore-missing SHA256SUMS\`"
    echo "checks what you downloaded."
}

say "release files of commit $sha (SOURCE_DATE_EPOCH=$epoch)"
[ -z "$("${git_[@]}" status --porcelain --untracked-files=no)" ] ||
    say "the clone has changes that are not committed: they are not in the release"
staging=$work/out
build_pass "$staging" first
for release in 12 13; do
    try_package "$release" "$(ls "$staging"/*+deb"$release"_*.deb)"
done

rm -rf "$dist"
mkdir -p "$dist"
cp "$staging"/*.deb "$staging"/*.exe "$staging"/*.zip "$dist/"
(cd "$dist" && sha256sum -- *.deb *.exe *.zip >SHA256SUMS)
write_notes "$staging" >"$dist/RELEASE-NOTES.md"
# dist/ belongs to whoever owns the clone, also when sudo ran this.
chown -R --reference="$TESSARO_ROOT" "$dist"
say "made dist/:"
(cd "$dist" && ls -l)

if $check; then
    say "building everything a second time to compare"
    build_pass "$work/check"
    differ=()
    for file in "$dist"/*.deb "$dist"/*.exe "$dist"/*.zip; do
        cmp -s "$file" "$work/check/$(basename "$file")" || differ+=("$(basename "$file")")
    done
    (cd "$work/check" && sha256sum -- *.deb *.exe *.zip)
    [ ${#differ[@]} -eq 0 ] || die "the second build differs in: ${differ[*]} (see $work/check)"
    say "the second build gave the same bytes for every file"
fi
say "done"
