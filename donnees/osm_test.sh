#!/usr/bin/env bash
# The real test extract of the data pipelines: Liechtenstein on 3 August 2013, the OpenStreetMap
# test data of Debian 12's osm2pgsql source package, cut into vector tiles (zooms 0 to 14) by
# Debian's tilemaker with its OpenMapTiles example profile, then converted by mbtiles_pmtiles.
#   donnees/osm_test.sh [BUILD-DIR]        (default: build, configured with the preset if new)
# Writes BUILD-DIR/donnees/osm_test/liechtenstein-2013-08-03.{osm.pbf,mbtiles,pmtiles}; each step
# is skipped when its output is already there. APT runs with its own configuration, lists and
# cache under BUILD-DIR/donnees-cache, so the system's APT set-up is never touched.
# Needs: apt-get (network to the Debian archive, first run only), xz-utils, tilemaker, cmake.
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$racine/build}")
cache=$build/donnees-cache
sortie=$build/donnees/osm_test
nom=liechtenstein-2013-08-03
# The version of Debian 12 and the extract's checksum pin the input: the same bytes every time.
version=1.8.0+ds-1
empreinte=edb2b075be057662691fc343abed4ed58f139dd7c501c243197640fcb3ea82d4
exemples=/usr/share/doc/tilemaker/examples

pbf=$sortie/$nom.osm.pbf
mbtiles=$sortie/$nom.mbtiles
pmtiles=$sortie/$nom.pmtiles
mkdir -p "$cache" "$sortie"
debut=$SECONDS

if [ ! -f "$pbf" ]; then
  sources=$cache/osm2pgsql
  orig=$(ls "$sources"/osm2pgsql_*.orig.tar.* 2>/dev/null | head -n 1 || true)
  if [ -z "$orig" ]; then
    apt=$cache/apt
    mkdir -p "$apt/etc/sources.list.d" "$apt/etc/apt.conf.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$sources"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
      > "$apt/etc/sources.list"
    # A folder of its own in place of /etc/apt: neither the system's sources nor its settings come in.
    cat > "$apt/apt.conf" <<EOF
Dir::Etc "$apt/etc";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
EOF
    # The download folder is not the sandbox user's: as root, download as root without a warning.
    [ "$(id -u)" -eq 0 ] && echo 'APT::Sandbox::User "root";' >> "$apt/apt.conf"
    echo "osm_test: osm2pgsql $version source package"
    APT_CONFIG=$apt/apt.conf apt-get -qq update
    (cd "$sources" && APT_CONFIG=$apt/apt.conf apt-get -qq source --download-only "osm2pgsql=$version")
    orig=$(ls "$sources"/osm2pgsql_*.orig.tar.* | head -n 1)
    # The package lists (50 MB) serve this one download: the tarball is kept, they are not.
    rm -rf "$apt/lists" "$apt/cache"
  fi
  tar -xJOf "$orig" --wildcards "*/tests/data/$nom.osm.pbf" > "$pbf.tmp"
  if ! echo "$empreinte  $pbf.tmp" | sha256sum --quiet -c -; then
    echo "osm_test: $nom.osm.pbf in $orig is not the expected one" >&2
    rm -f "$pbf.tmp"
    exit 1
  fi
  mv "$pbf.tmp" "$pbf"
fi

if [ ! -f "$mbtiles" ]; then
  if ! command -v tilemaker > /dev/null || [ ! -f "$exemples/config-openmaptiles.json" ]; then
    echo "osm_test: needs Debian's tilemaker with its examples (apt-get install tilemaker)" >&2
    exit 1
  fi
  echo "osm_test: tilemaker, zooms 0 to 14"
  travail=$(mktemp -d "$sortie/tilemaker.XXXXXX")
  trap 'rm -rf "$travail"' EXIT
  # Run in an empty folder: the profile's coastline and land-cover shapefiles are looked for
  # there, missing, and left out (tilemaker says so and goes on), so only the extract is drawn.
  # tilemaker's feature order varies between runs: the tiles are made once and kept.
  if ! (cd "$travail" && tilemaker --input "$pbf" --output "$travail/$nom.mbtiles" \
          --config "$exemples/config-openmaptiles.json" --process "$exemples/process-openmaptiles.lua" \
          > "$travail/tilemaker.log" 2>&1); then
    tail -n 20 "$travail/tilemaker.log" >&2
    exit 1
  fi
  mv "$travail/$nom.mbtiles" "$mbtiles"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  if [ "$build" != "$racine/build" ]; then
    echo "osm_test: configure $build first" >&2
    exit 1
  fi
  journal=$(cd "$racine" && cmake --preset defaut 2>&1) || { echo "$journal" >&2; exit 1; }
fi
journal=$(cmake --build "$build" --target mbtiles_pmtiles 2>&1) || { echo "$journal" >&2; exit 1; }
programme=$build/donnees/mbtiles_pmtiles
if [ ! -f "$pmtiles" ] || [ "$mbtiles" -nt "$pmtiles" ] || [ "$programme" -nt "$pmtiles" ]; then
  "$programme" "$mbtiles" "$pmtiles"
fi
echo "osm_test: $sortie ready in $((SECONDS - debut)) s"
