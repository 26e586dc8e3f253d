#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when missing.
# Sourced by run.sh and test.sh; idempotent.
dpmr_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  xvfb xauth imagemagick
  clang libclang-rt-dev
  # The package and its checks: cpack's DEB generator (dpkg-shlibdeps, file), the manual pages
  # (man reads them for warnings), the bash completion's test, the desktop data's validators
  # and lintian (about 16 MB of Perl; the tests run it on the .deb when it is there).
  dpkg-dev file man-db bash-completion appstream desktop-file-utils lintian
)

dpmr_install_deps() {
  local missing=()
  local pkg
  for pkg in "${dpmr_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
