# Sourced after common.sh by what works in a minimal Debian root of a given
# release (the Debian 13 tests, the release command): such a root is made
# once with debootstrap and kept in the cache outside the clone
# ($TESSARO_CACHE, else ~/.cache/tessaro). It needs root (debootstrap,
# chroot and the mounts), directly or through sudo.

ensure_packages debootstrap debian-archive-keyring
TESSARO_CACHE_DIR=${TESSARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaro}

# Prints the code name of Debian release $1 (12 or 13).
debian_codename() {
    case $1 in
    12) echo bookworm ;;
    13) echo trixie ;;
    *) die "no Debian release $1 known (12 or 13)" ;;
    esac
}

# Prints the apt lines of a root of suite $1 (a code name): the archives this
# machine's own apt uses, with their -updates and -security suites, so that
# the root comes from where the machine's packages come from. Prints nothing
# where the machine is no Debian, which leaves the root debootstrap's own.
debian_sources() {
    local suite=$1 host file
    host=$(. /etc/os-release 2>/dev/null && [ "${ID:-}" = debian ] && echo "${VERSION_CODENAME:-}") || true
    [ -n "$host" ] || return 0
    {
        [ -f /etc/apt/sources.list ] && sed -n 's/^deb *\(\[[^]]*\]\)\? *//p' /etc/apt/sources.list | awk '{ print $1, $2 }'
        file=/etc/apt/sources.list.d/debian.sources
        # deb822 paragraphs: one line per archive and suite.
        [ -f "$file" ] && awk -v RS= '
            /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
                uris = suites = ""
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^URIs:/) uris = substr(lines[i], 6)
                    if (lines[i] ~ /^Suites:/) suites = substr(lines[i], 8)
                }
                nu = split(uris, u, " "); ns = split(suites, s, " ")
                for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) print u[a], s[b]
            }' "$file"
    } | awk -v host="$host" -v suite="$suite" '
        $2 == host || $2 == host "-updates" || $2 == host "-security" {
            sub("^" host, suite, $2)
            if (!seen[$0]++) print "deb " $1 " " $2 " main"
        }'
}

# Makes root $2 of suite $1 (a code name) the first time, logging to $3.
debian_make_root() {
    local suite=$1 root=$2 log=$3 sources mirror
    [ -f "$root/.complete" ] && return 0
    sources=$(debian_sources "$suite")
    mirror=$(awk -v suite="$suite" '$3 == suite { print $2; exit }' <<<"$sources")
    echo "tessaro: making a Debian $suite root in $root (once)"
    as_root rm -rf --one-file-system "$root"
    mkdir -p "$(dirname "$root")"
    as_root debootstrap --variant=minbase --include=ca-certificates "$suite" "$root" ${mirror:+"$mirror"} \
        >"$log" 2>&1 || die "debootstrap failed; see $log"
    if [ -n "$sources" ]; then
        as_root tee "$root/etc/apt/sources.list" >/dev/null <<<"$sources"
    fi
    as_root touch "$root/.complete"
}
