#!/usr/bin/env bash
# Installs the two add-in extensions of a build (glyphoffice.oxt: the Tools
# items and the toolbar 構字符號; trigrambar.oxt: the toolbar 八卦符號) into the
# LibreOffice of the current user, or removes them:
#   scripts/install-office.sh [--build DIR] [--profile DIR] [--shared]
#   scripts/install-office.sh remove [--profile DIR] [--shared]
# --build DIR    the build folder whose extensions are installed (default
#                build). They are built first only when they, or the program
#                glyphoffice that runs the conversion items, are missing or
#                older than their sources; building installs what is missing
#                (the windowed LibreOffice among it). The conversion items run
#                glyphoffice of the registered program folder: the script
#                says what to run when the build's is not the one registered.
# --profile DIR  into an office profile of its own instead of the user's;
#                start that office with
#   soffice -env:UserInstallation=file://DIR/user -env:UNO_SHARED_PACKAGES_CACHE=file://DIR/shared
# --shared       for every user of the office (or the profile's shared
#                folder) instead of the current user alone.
# remove first unloads the add-ins from Writer, Calc and Impress (their
# toolbars and Tools items go), then removes both extensions.
# The office must be closed (extensions take effect at its next start); either
# both extensions end up installed or neither does.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "install-office: $*"; }
fail() { echo "install-office: $*" >&2; exit 1; }

action=install
build=build
profile=
scope=()
while [ $# -gt 0 ]; do
  case "$1" in
    remove) action=remove ;;
    --build) [ $# -ge 2 ] || fail "--build needs a folder"; build=$2; shift ;;
    --profile) [ $# -ge 2 ] || fail "--profile needs a folder"; profile=$(realpath -m "$2"); shift ;;
    --shared) scope=(--shared) ;;
    *) echo "usage: $0 [remove] [--build DIR] [--profile DIR] [--shared]" >&2; exit 2 ;;
  esac
  shift
done

# unopkg refuses a per-user install as root: root installs for every user of
# the office (or into the profile's own shared folder).
if [ "$(id -u)" -eq 0 ] && [ ${#scope[@]} -eq 0 ]; then
  scope=(--shared)
  say "as root, the extensions are installed for every user of the office"
fi

extensions=(vnd.glyphkeep.glyphoffice vnd.glyphkeep.trigrambar)
packages=("$build/addins/glyphoffice/extension/glyphoffice.oxt" "$build/addins/trigrambar/extension/trigrambar.oxt")
register=$build/install/glyphkeep_register
built=("${packages[@]}" "$build/main/glyphoffice" "$register")
office_options=()
where="the LibreOffice of $(id -un)"
if [ -n "$profile" ]; then
  office_options=("-env:UserInstallation=file://$profile/user" "-env:UNO_SHARED_PACKAGES_CACHE=file://$profile/shared")
  where="the office profile $profile"
fi
[ ${#scope[@]} -gt 0 ] && where="$where, for all its users"

# An office of this user that runs on the same profile: its own command line
# or environment (where the document tools' offices keep it) names the
# profile, or names none for the user's own.
office_running() {
  local pid arguments
  for pid in $(pgrep -u "$(id -u)" -x soffice.bin || true); do
    arguments=$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null) || continue
    arguments+=" $(tr '\0' ' ' < "/proc/$pid/environ" 2>/dev/null)"
    if [ -n "$profile" ]; then
      [[ "$arguments" == *"UserInstallation=file://$profile/user"* ]] && return 0
    else
      [[ "$arguments" == *"UserInstallation="* ]] || return 0
    fi
  done
  return 1
}

installed() {
  unopkg list "${scope[@]}" "${office_options[@]}" 2>/dev/null | grep -c "^Identifier: vnd.glyphkeep\." || true
}

check_office_closed() {
  command -v unopkg >/dev/null || fail "LibreOffice is not installed (no unopkg); scripts/install-deps.sh office installs it"
  office_running && fail "LibreOffice is running on $where: close it first, then run this again"
  local folder=${profile:-${XDG_CONFIG_HOME:-$HOME/.config}}
  if [ -n "$profile" ]; then
    mkdir -p "$profile" 2>/dev/null || fail "cannot make the profile folder $profile"
  fi
  [ ! -e "$folder" ] || [ -w "$folder" ] || fail "the profile folder $folder is not writable"
}

remove_all() {
  local extension
  for extension in "${extensions[@]}"; do
    if unopkg remove "${scope[@]}" "${office_options[@]}" "$extension" >/dev/null 2>&1; then
      say "removed $extension from $where"
    fi
  done
}

if [ "$action" = remove ]; then
  check_office_closed
  # The add-ins' unload runs in an office without windows, which ends by itself.
  soffice --headless --norestore --nologo "${office_options[@]}" \
    "service:vnd.glyphkeep.glyphoffice.Addin?Unload" "service:vnd.glyphkeep.trigrambar.Addin?Unload" || true
  say "unloaded the add-ins from Writer, Calc and Impress"
  remove_all
  exit 0
fi

# Whether the build's extensions must be made (again): missing, or older than
# what they are built from, as the build itself judges.
needs_build() {
  local file
  for file in "${built[@]}"; do [ -f "$file" ] || return 0; done
  if [ -f "$build/build.ninja" ] && command -v ninja >/dev/null; then
    ! ninja -C "$build" -n glyphoffice_oxt trigrambar_oxt glyphoffice glyphkeep_register 2>/dev/null | grep -q "no work to do"
  else
    return 1
  fi
}

if needs_build; then
  [ -f CMakeLists.txt ] && [ -d addins ] || fail "no add-ins in $build and no sources to build them from"
  say "building the add-ins in $build"
  bash scripts/install-deps.sh
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --parallel "$(nproc)" --target glyphoffice_oxt trigrambar_oxt glyphoffice glyphkeep_register
fi
command -v unopkg >/dev/null || bash scripts/install-deps.sh office
check_office_closed

for package in "${packages[@]}"; do
  if ! unopkg add "${scope[@]}" "${office_options[@]}" --force "$package"; then
    remove_all
    fail "could not install $package into $where; neither extension is installed"
  fi
done
[ "$(installed)" -eq 2 ] || { remove_all; fail "the office does not list both extensions; neither is installed"; }
for package in "${packages[@]}"; do say "installed $package into $where"; done
say "the add-ins load at the next start of Writer, Calc or Impress; their toolbars start hidden (View > Toolbars)"

# The conversion items run glyphoffice of the registered program folder.
registered=$("$register" --query 2>/dev/null || true)
to_register="scripts/run.sh (or $register --user $build/main) registers it"
if [ -z "$registered" ]; then
  say "the main program is not registered, so the conversion items cannot start: $to_register"
elif [ "$(realpath -m "$registered")" != "$(realpath -m "$build/main/glyphkeep")" ]; then
  say "the registered main program is $registered: the conversion items run its glyphoffice, not this build's; $to_register"
fi
