# Sourced by the set-up scripts. root_access sets the array as_root to the
# command prefix that runs a command as root: nothing for root, sudo where
# sudo works (without a password, or asking for it on a terminal); it fails
# where neither is at hand.
root_access() {
  as_root=()
  [ "$(id -u)" -eq 0 ] && return 0
  command -v sudo >/dev/null || return 1
  sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; } || return 1
  as_root=(sudo)
}
