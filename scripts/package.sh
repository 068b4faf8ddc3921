#!/usr/bin/env bash
# Packs the program's folder (build/dist, made by `make app`) for a Windows
# user, into build/dist:
#   QuillonConverter-<version>.zip        the portable program: the exe, data.qvx,
#                                         the help file, README.txt, LICENSE.txt
#   QuillonConverter-<version>-setup.exe  the same files as an NSIS installer
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$QUILLON_ROOT"
QUILLON_BUILD="${QUILLON_BUILD:-build}"
case "$QUILLON_BUILD" in /*) ;; *) QUILLON_BUILD="$QUILLON_ROOT/$QUILLON_BUILD" ;; esac

version="$(head -n 1 VERSION)"
dist="$QUILLON_BUILD/dist"
name="QuillonConverter-$version"
stage="$QUILLON_BUILD/package/$name"

for file in QuillonConverter.exe data.qvx quillonconverter.chm; do
  [ -f "$dist/$file" ] || { echo "package: $dist/$file is missing; run make app first" >&2; exit 1; }
done

rm -rf "$QUILLON_BUILD/package"
mkdir -p "$stage"
cp "$dist/QuillonConverter.exe" "$dist/data.qvx" "$dist/quillonconverter.chm" "$stage/"
# Text files with Windows line ends, for any Windows editor.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' installer/README.txt >"$stage/README.txt"
sed -e 's/$/\r/' LICENSE.txt >"$stage/LICENSE.txt"

zip_file="$dist/$name.zip"
rm -f "$zip_file"
(cd "$QUILLON_BUILD/package" && zip -q -X -r "$zip_file" "$name")

setup_file="$dist/$name-setup.exe"
rm -f "$setup_file"
makensis -V2 -NOCD -DVERSION="$version" -DSOURCE="$stage" -DOUTFILE="$setup_file" \
  installer/quillon.nsi >"$QUILLON_BUILD/package/makensis.log" 2>&1 || {
  cat "$QUILLON_BUILD/package/makensis.log" >&2
  exit 1
}
echo "package: $zip_file"
echo "package: $setup_file"
