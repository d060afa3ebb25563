#!/usr/bin/env bash
# Fetches Debian source packages, and binary packages of another architecture, without touching
# the system's apt set-up: a private apt configuration in a temporary folder lists the system's
# Debian archives (as deb-src entries for sources), and `apt-get source` or `apt-get download`
# runs against it. Sourced by web.sh and arm64.sh.
#
#   source_package_version BINARY   version of the installed BINARY's source package
#   fetch_source_package NAME VERSION DEST   unpacks NAME=VERSION's source into DEST (a folder)
#   fetch_binary_packages ARCH DEST PKG=VERSION...   unpacks those ARCH packages into DEST (dpkg -x)

source_package_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

# The system's Debian entries (deb822 .sources and one-line .list files), of TYPE deb or deb-src.
_private_apt_sources() {
  local out=$1 type=$2 f
  : >"$out/sources.list"
  mkdir -p "$out/sources.list.d"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e "s/^Types:.*/Types: $type/" "$f" >"$out/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -e "s/^deb \(.*\)/$type \1/p" "$f" >>"$out/sources.list"
  done
}

# _private_apt DIR TYPE [apt options...]: sets up DIR and fills the array apt_opts.
_private_apt() {
  local apt_dir=$1 type=$2
  shift 2
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/work"
  _private_apt_sources "$apt_dir" "$type"
  apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State=$apt_dir/state"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
    "$@"
  )
  # A third-party list without this kind of entry fails its own update only; Debian's still arrive.
  apt-get "${apt_opts[@]}" -qq update || echo "   (some package lists could not be read; going on)" >&2
}

fetch_source_package() {
  local name=$1 version=$2 dest=$3
  local apt_dir apt_opts
  apt_dir=$(mktemp -d)
  echo "== fetching the source of $name $version"
  _private_apt "$apt_dir" deb-src -o "Dir::State::status=/var/lib/dpkg/status"
  if ! (cd "$apt_dir/work" && apt-get "${apt_opts[@]}" -qq source "$name=$version" >/dev/null); then
    echo "could not fetch the source of $name $version" >&2
    rm -rf "$apt_dir"
    return 1
  fi
  local unpacked
  unpacked=$(find "$apt_dir/work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  rm -rf "$dest"
  mkdir -p "$(dirname "$dest")"
  mv "$unpacked" "$dest"
  rm -rf "$apt_dir"
}

# Another architecture's packages are only downloaded and unpacked: the private configuration
# names that architecture alone and an empty list of installed packages, so the system's own
# package architectures and its installed set are never touched.
fetch_binary_packages() {
  local arch=$1 dest=$2
  shift 2
  local apt_dir apt_opts deb
  apt_dir=$(mktemp -d)
  : >"$apt_dir/status"
  echo "== fetching $arch packages: $*"
  _private_apt "$apt_dir" deb -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch" \
    -o "Dir::State::status=$apt_dir/status"
  if ! (cd "$apt_dir/work" && apt-get "${apt_opts[@]}" -qq download "$@"); then
    echo "could not download the $arch packages $*" >&2
    rm -rf "$apt_dir"
    return 1
  fi
  mkdir -p "$dest"
  for deb in "$apt_dir"/work/*.deb; do dpkg-deb -x "$deb" "$dest"; done
  rm -rf "$apt_dir"
}
