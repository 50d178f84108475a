# Sourced after common.sh by what runs in the Debian 13 ("trixie") root: the
# Linux test command once more on Qt 6.8, and the Windows build's screen
# reader test on Wine 10. The root is made once with debootstrap into the
# cache outside the clone ($TESSARO_CACHE, else ~/.cache/tessaro), where the
# packages installed in it stay for the next run. It needs root (debootstrap,
# chroot and the mounts), directly or through sudo.

source "$TESSARO_ROOT/scripts/debian-root.sh"
ensure_packages rsync
DEBIAN13_CACHE=$TESSARO_CACHE_DIR
DEBIAN13_ROOT=$DEBIAN13_CACHE/debian-13
DEBIAN13_MOUNTS=(proc dev sys)

# Makes the root the first time.
debian13_make_root() {
    debian_make_root trixie "$DEBIAN13_ROOT" "$DEBIAN13_CACHE/debootstrap-13.log"
}

debian13_unmount() {
    local point
    for point in "${DEBIAN13_MOUNTS[@]}"; do
        as_root umount -R "$DEBIAN13_ROOT/$point" 2>/dev/null || true
    done
}

# Makes the root when it is missing and mounts what its programs need, until
# the calling script ends.
debian13_enter() {
    local root=$DEBIAN13_ROOT
    debian13_make_root
    # What an interrupted run may have left mounted goes first.
    debian13_unmount
    trap debian13_unmount EXIT
    as_root mount -t proc proc "$root/proc"
    # gnome-shell asks systemd about itself through /sys; Xvfb and the tests
    # need the devices.
    as_root mount --rbind /dev "$root/dev"
    as_root mount --make-rslave "$root/dev"
    as_root mount --rbind /sys "$root/sys"
    as_root mount --make-rslave "$root/sys"
    as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# Runs a command in the root in a plain login's environment, as a newcomer
# on Debian 13 has it, with the NAME=value pairs given before "--" added.
debian13_run() {
    local settings=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    shift
    as_root chroot "$DEBIAN13_ROOT" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${settings[@]}" "$@"
}

# Copies the clone's files into folder $1 of the root, without git's own or
# the build folders. Files whose content is unchanged keep their time there
# and the others take the time of the copy, and the build folders there
# stay, so a later build rebuilds what changed, and only that, even from a
# fresh clone.
debian13_copy_clone() {
    as_root mkdir -p "$DEBIAN13_ROOT$1"
    as_root rsync -a --no-times --checksum --delete --exclude='/.git/' --exclude='/build/' \
        --exclude='/build-*/' "$TESSARO_ROOT/" "$DEBIAN13_ROOT$1/"
}
