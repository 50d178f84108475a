#!/usr/bin/env bash
# Runs the Linux test command once more on Debian 13 ("trixie", Qt 6.8), in a
# Debian root of its own: made once with debootstrap into the cache outside
# the clone ($TESSARO_CACHE, else ~/.cache/tessaro), where the packages the
# test command installs stay for the next run. The clone's files are copied
# into the root, those whose content is unchanged keeping their time there
# and the others taking the time of the copy; its build folders stay too, so
# a later run rebuilds what changed, and only that, even from a fresh clone.
# Arguments go to the test command:
# --packages-only makes the root ready without building, --no-sanitizers
# leaves out the sanitized half.
#
# It needs root (debootstrap, chroot and the mounts), directly or through
# sudo.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages debootstrap debian-archive-keyring rsync
cache=${TESSARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaro}
root=$cache/debian-13
project=/root/tessaro

# The mirror this machine's own apt uses, so that the root comes from where
# its packages come from; debootstrap's default where there is none.
mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$mirror" ] ||
    mirror=$(awk '$1 == "deb" && $3 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)

if [ ! -f "$root/.complete" ]; then
    echo "tessaro: making a Debian 13 root in $root (once)"
    as_root rm -rf --one-file-system "$root"
    mkdir -p "$cache"
    as_root debootstrap --variant=minbase --include=ca-certificates trixie "$root" ${mirror:+"$mirror"} \
        >"$cache/debootstrap-13.log" 2>&1 || die "debootstrap failed; see $cache/debootstrap-13.log"
    if [ -n "$mirror" ]; then
        as_root tee "$root/etc/apt/sources.list" >/dev/null <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
EOF
    fi
    as_root touch "$root/.complete"
fi

mounts=(proc dev sys)
unmount() {
    local point
    for point in "${mounts[@]}"; do
        as_root umount -R "$root/$point" 2>/dev/null || true
    done
}
# What an interrupted run may have left mounted goes first.
unmount
trap unmount EXIT
as_root mount -t proc proc "$root/proc"
# gnome-shell asks systemd about itself through /sys; Xvfb and the tests
# need the devices.
as_root mount --rbind /dev "$root/dev"
as_root mount --make-rslave "$root/dev"
as_root mount --rbind /sys "$root/sys"
as_root mount --make-rslave "$root/sys"
as_root cp /etc/resolv.conf "$root/etc/resolv.conf"

as_root mkdir -p "$root$project"
as_root rsync -a --no-times --checksum --delete --exclude='/.git/' --exclude='/build/' --exclude='/build-*/' \
    "$TESSARO_ROOT/" "$root$project/"

# A plain login's environment, as a newcomer on Debian 13 has it.
as_root chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash "$project/scripts/build-and-test.sh" "$@" || die "tests failed on Debian 13"
