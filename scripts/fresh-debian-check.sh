#!/usr/bin/env bash
# Tries the set-up on a fresh Debian 12, as the README gives it, from nothing:
#   scripts/fresh-debian-check.sh [--keep] [DIR]
# Run as root (debootstrap, chroot and the mounts need it). It makes a minimal
# Debian 12 in DIR (default a new folder under /var/tmp) with
# `debootstrap --variant=minbase bookworm` from this machine's own Debian
# source, clones this repository's current commit (what is committed, not
# the working tree's changes) into it twice, and there:
#   1. as an ordinary user without sudo, runs scripts/run.sh, which must stop
#      before building and print the one apt-get line an administrator runs;
#   2. as root, runs that line;
#   3. as root, runs scripts/test.sh;
#   4. as the user, runs scripts/run.sh on an X server of its own (Xvfb) until
#      the main program shows its window.
# Any step that fails fails the check. It then ends what it started inside
# DIR, unmounts what it mounted and removes DIR (--keep leaves DIR, without
# mounts). It takes the time of a full build and test run on this machine and
# about 6 GB in DIR. It is not part of scripts/test.sh.
set -euo pipefail

keep=0
if [ "${1:-}" = --keep ]; then keep=1; shift; fi
[ $# -le 1 ] || { echo "usage: $0 [--keep] [DIR]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian-check: run it as root" >&2; exit 1; }

# The mounts live in a mount namespace of the check's own, so none is left
# behind whatever way the check ends.
if [ -z "${FRESH_DEBIAN_CHECK_NS:-}" ]; then
  FRESH_DEBIAN_CHECK_NS=1 exec unshare --mount --propagation private "$0" "$@"
fi

for tool in debootstrap git chroot pgrep; do
  command -v "$tool" >/dev/null || { echo "fresh-debian-check: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

source_tree=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$source_tree" rev-parse HEAD)
root=${1:-$(mktemp -d /var/tmp/glyphkeep-fresh.XXXXXX)}
mkdir -p "$root"
chmod 755 "$root"
root=$(realpath "$root")
[ -z "$(ls -A "$root")" ] || { echo "fresh-debian-check: $root is not empty" >&2; exit 1; }

user=glyphkeep
uid=4242
started=$SECONDS
step() { echo "=== fresh-debian-check [$(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s] $*"; }

# The machine's own Debian 12 sources as "URI SUITE COMPONENTS..." lines,
# from one-line and deb822 source files.
machine_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                       line = $i; for (j = i + 1; j <= NF; j++) line = line " " $j; print line }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && enabled != "no")
             for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uris[u], suites[s], components
           types = ""; enabled = ""; components = ""; nu = 0; ns = 0
         }
         /^[[:space:]]*$/ { flush(); next }
         /^#/ { next }
         { field = tolower($1); value = $0; sub(/^[^:]*:[[:space:]]*/, "", value) }
         field == "types:" { types = value }
         field == "enabled:" { enabled = tolower(value) }
         field == "components:" { components = value }
         field == "uris:" { nu = split(value, uris, /[[:space:]]+/) }
         field == "suites:" { ns = split(value, suites, /[[:space:]]+/) }
         END { flush() }' "$file"
  done
}
sources=$(machine_sources | awk '$2 ~ /^bookworm(-updates|-security)?$/' | sort -u)
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "fresh-debian-check: this machine has no Debian 12 (bookworm) source" >&2; exit 1; }

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
as_user() {
  chroot --userspec=$uid:$uid --groups=$uid "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
    HOME=/home/$user USER=$user LOGNAME=$user LANG=C.UTF-8 "$@"
}

mounted=()
xvfb_pid=
teardown() {
  local status=$? pid
  set +e
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  # What still runs inside the system: the check started it all.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
  done
  sleep 1
  for (( i = ${#mounted[@]} - 1; i >= 0; i-- )); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  if grep -q " $root/" /proc/self/mounts; then
    echo "fresh-debian-check: mounts are left under $root; it is kept" >&2
  elif [ "$keep" -eq 1 ]; then
    echo "fresh-debian-check: the system is kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
  if [ "$status" -eq 0 ]; then step "passed"; else step "FAILED (exit $status)"; fi
  exit "$status"
}
trap teardown EXIT
trap 'exit 130' INT TERM HUP

mount_in_root() { # TYPE SOURCE TARGET [OPTIONS]
  local target=$root/$3
  mkdir -p "$target"
  if [ "$1" = bind ]; then mount --bind "$2" "$target"; else mount -t "$1" ${4:+-o "$4"} "$2" "$target"; fi
  mounted+=("$target")
  mount --make-private "$target"
}

step "debootstrap --variant=minbase bookworm $root $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
  || { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
awk '{ print "deb " $0 }' <<<"$sources" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf /etc/hosts "$root/etc/"
# The machine's own certificate authorities (a proxy of its network may sign
# for the package and npm sites): the system trusts what this machine trusts,
# as it uses the machine's name servers. Installing ca-certificates adds them.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
# No service starts inside the system (packages such as dbus would try).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# The system's root is a mount of its own, as on a real machine: the folder
# picker lists the volume a folder lies on.
mount_in_root bind "$root" .
mount_in_root proc proc proc
mount_in_root sysfs sysfs sys
mount_in_root bind /dev dev
mount_in_root bind /dev/pts dev/pts
mount_in_root tmpfs shm dev/shm mode=1777

step "clone $commit of $source_tree for root and for the user $user"
clone() { # FOLDER
  git clone -q --no-checkout "$source_tree" "$1"
  git -C "$1" -c advice.detachedHead=false checkout -q "$commit"
}
in_root useradd -m -u "$uid" -U -s /bin/bash "$user"
clone "$root/root/glyphkeep"
clone "$root/home/$user/glyphkeep"
chown -R "$uid:$uid" "$root/home/$user/glyphkeep"

step "1. the user without the packages: scripts/run.sh must stop and name the install line"
set +e
as_user bash -c 'cd ~/glyphkeep && scripts/run.sh' >"$root/tmp/run-without-packages.log" 2>&1
status=$?
set -e
cat "$root/tmp/run-without-packages.log"
[ "$status" -ne 0 ] || { echo "fresh-debian-check: run.sh went on without its packages" >&2; exit 1; }
[ ! -d "$root/home/$user/glyphkeep/build" ] || { echo "fresh-debian-check: run.sh configured before its packages were there" >&2; exit 1; }
install_line=$(grep -A1 'as root:$' "$root/tmp/run-without-packages.log" | tail -n 1 | sed 's/^ *//')
[[ "$install_line" == "apt-get update && apt-get install "* ]] \
  || { echo "fresh-debian-check: run.sh printed no install line" >&2; exit 1; }

step "2. the administrator's line, as root: $install_line"
in_root DEBIAN_FRONTEND=noninteractive bash -c "$install_line"

step "3. scripts/test.sh as root"
in_root bash -c 'cd /root/glyphkeep && scripts/test.sh'

step "4. scripts/run.sh as the user $user, on an X server of its own"
for display in $(seq 140 199); do
  chroot "$root" Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 2
  kill -0 "$xvfb_pid" 2>/dev/null && [ -S "$root/tmp/.X11-unix/X$display" ] && break
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "fresh-debian-check: Xvfb found no free display" >&2; exit 1; }
as_user DISPLAY=":$display" bash -c 'cd ~/glyphkeep && exec scripts/run.sh' &
run_pid=$!
window=
deadline=$(( SECONDS + 3 * 3600 ))
while kill -0 "$run_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
  # The program runs under the background subshell, as its child.
  for pid in $(pgrep -P "$run_pid"); do
    window=$(in_root DISPLAY=":$display" xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
  done
  [ -n "$window" ] && break
  sleep 5
done
[ -n "$window" ] || { echo "fresh-debian-check: the program showed no window" >&2; exit 1; }
step "the program shows its window \"$(in_root DISPLAY=":$display" xdotool getwindowname "$window")\""
kill "$run_pid"
wait "$run_pid" || true
