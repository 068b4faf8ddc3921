#!/usr/bin/env bash
# Packs the program's folder (build/dist, made by `make app`) for a Windows
# user, into build/dist:
#   QuillonConverter-<version>.zip        the portable program: the exe, data.qvx,
#                                         the help file, README.txt, LICENSE.txt
#   QuillonConverter-<version>-setup.exe  the same files as an NSIS installer
#   qvx.exe                               the command-line tool for Windows
# With QUILLON_SIGN_CERT naming a PKCS#12 certificate (and QUILLON_SIGN_PASSWORD
# its password, if any), the program, qvx.exe, the installer and the
# uninstaller inside it are signed (scripts/sign.sh); without it they are left
# unsigned, and this says so.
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

sign=""
if [ -n "${QUILLON_SIGN_CERT:-}" ]; then
  sign="$QUILLON_ROOT/scripts/sign.sh"
  export QUILLON_SIGN_CERT QUILLON_SIGN_PASSWORD="${QUILLON_SIGN_PASSWORD:-}"
fi

rm -rf "$QUILLON_BUILD/package"
mkdir -p "$stage"
cp "$dist/QuillonConverter.exe" "$dist/data.qvx" "$dist/quillonconverter.chm" "$stage/"
qvx_exe="$QUILLON_BUILD/win/tools/qvx/qvx.exe"
if [ -f "$qvx_exe" ]; then
  cp "$qvx_exe" "$dist/qvx.exe"
fi
# Signed before they are packed, so that the zip and the installer carry the
# signed program.
if [ -n "$sign" ]; then
  "$sign" "$stage/QuillonConverter.exe"
  [ ! -f "$dist/qvx.exe" ] || "$sign" "$dist/qvx.exe"
fi
# Text files with Windows line ends, for any Windows editor.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' installer/README.txt >"$stage/README.txt"
sed -e 's/$/\r/' LICENSE.txt >"$stage/LICENSE.txt"

zip_file="$dist/$name.zip"
rm -f "$zip_file"
(cd "$QUILLON_BUILD/package" && zip -q -X -r "$zip_file" "$name")

setup_file="$dist/$name-setup.exe"
rm -f "$setup_file"
nsis_sign=()
if [ -n "$sign" ]; then nsis_sign=(-DSIGN="$sign"); fi
makensis -V2 -NOCD -DVERSION="$version" -DSOURCE="$stage" -DOUTFILE="$setup_file" "${nsis_sign[@]}" \
  installer/quillon.nsi >"$QUILLON_BUILD/package/makensis.log" 2>&1 || {
  cat "$QUILLON_BUILD/package/makensis.log" >&2
  exit 1
}
echo "package: $zip_file"
echo "package: $setup_file"
if [ -n "$sign" ]; then
  echo "package: signed the program, qvx.exe, the installer and its uninstaller"
else
  echo "package: no certificate given (QUILLON_SIGN_CERT): the program, qvx.exe, the installer and its uninstaller are left unsigned"
fi
