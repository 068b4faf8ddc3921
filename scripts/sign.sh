#!/usr/bin/env bash
# Signs one Windows executable in place with Authenticode (osslsigncode):
#   sign.sh FILE
# The certificate and its private key come from the PKCS#12 file named by
# QUILLON_SIGN_CERT; its password, if it has one, from QUILLON_SIGN_PASSWORD
# (handed to osslsigncode in a file, never on a command line). SHA-256, no
# timestamp (the build has no network): the signature is valid while the
# certificate is. package.sh and the installer script call this.
set -euo pipefail
file="$1"
: "${QUILLON_SIGN_CERT:?sign.sh: QUILLON_SIGN_CERT names no certificate}"
[ -f "$QUILLON_SIGN_CERT" ] || { echo "sign.sh: no certificate at $QUILLON_SIGN_CERT" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
password=()
if [ -n "${QUILLON_SIGN_PASSWORD:-}" ]; then
  (umask 077 && printf '%s' "$QUILLON_SIGN_PASSWORD" >"$work/password")
  password=(-readpass "$work/password")
fi
osslsigncode sign -pkcs12 "$QUILLON_SIGN_CERT" "${password[@]}" -h sha256 \
  -n "Quillon Unit Converter" -in "$file" -out "$work/signed" >"$work/log" 2>&1 || {
  cat "$work/log" >&2
  echo "sign.sh: could not sign $file" >&2
  exit 1
}
cat "$work/signed" >"$file"
