#!/usr/bin/env bash
# Fetches Debian source packages without touching the system's apt set-up: a private apt
# configuration in a temporary folder lists the system's Debian archives as deb-src entries, and
# `apt-get source` runs against it. Sourced by web.sh and arm64.sh.
#
#   source_package_version BINARY   version of the installed BINARY's source package
#   fetch_source_package NAME VERSION DEST   unpacks NAME=VERSION's source into DEST (a folder)

source_package_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

# The system's Debian entries (deb822 .sources and one-line .list files), turned into deb-src.
_private_apt_sources() {
  local out=$1 f
  : >"$out/sources.list"
  mkdir -p "$out/sources.list.d"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$out/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$out/sources.list"
  done
}

fetch_source_package() {
  local name=$1 version=$2 dest=$3
  local apt_dir
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/work"
  _private_apt_sources "$apt_dir"
  local opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State=$apt_dir/state"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
  )
  echo "== fetching the source of $name $version"
  # A third-party list without sources fails its own update only; the Debian ones still arrive.
  apt-get "${opts[@]}" -qq update || echo "   (some source lists could not be read; going on)" >&2
  if ! (cd "$apt_dir/work" && apt-get "${opts[@]}" -qq source "$name=$version" >/dev/null); then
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
