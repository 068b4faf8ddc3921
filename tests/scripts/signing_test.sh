#!/usr/bin/env bash
# make dist's signing, with a throwaway certificate: scripts/package.sh given a
# PKCS#12 certificate signs the program (also inside the zip), qvx.exe, the
# installer and the uninstaller that the installer writes; every signature is
# verified against that certificate. Without a certificate it says that it
# leaves them unsigned, and they are.
#   signing_test.sh BUILD_ROOT   (BUILD_ROOT: a build that `make dist` made)
set -uo pipefail
ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_ROOT="$(realpath "$1")"
WORK="$BUILD_ROOT/signing-test"
FAILURES=0
fail() {
  echo "FAILED: $*"
  FAILURES=$((FAILURES + 1))
}

rm -rf "$WORK"
mkdir -p "$WORK/build/dist" "$WORK/build/win/tools/qvx" "$WORK/certificate"
for file in QuillonConverter.exe data.qvx quillonconverter.chm; do
  cp "$BUILD_ROOT/dist/$file" "$WORK/build/dist/" || { echo "no $file: run make dist first"; exit 1; }
done
cp "$BUILD_ROOT/win/tools/qvx/qvx.exe" "$WORK/build/win/tools/qvx/" || exit 1

# A self-signed code-signing certificate that lives for this test only.
cert="$WORK/certificate"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quillon signing test" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$cert/key.pem" -out "$cert/cert.pem" \
  >/dev/null 2>&1 || { echo "openssl could not make a certificate"; exit 1; }
openssl pkcs12 -export -inkey "$cert/key.pem" -in "$cert/cert.pem" -out "$cert/cert.p12" \
  -passout pass:throwaway >/dev/null 2>&1 || { echo "openssl could not pack the certificate"; exit 1; }

version="$(head -n 1 "$ROOT_DIR/VERSION")"
name="QuillonConverter-$version"
dist="$WORK/build/dist"

verify() {
  local what="$1" file="$2"
  if osslsigncode verify -CAfile "$cert/cert.pem" -in "$file" >"$WORK/verify.log" 2>&1 &&
    grep -q 'Signature verification: ok' "$WORK/verify.log"; then
    echo "ok: $what is signed and verifies"
  else
    fail "$what: no valid signature"
    cat "$WORK/verify.log"
  fi
}

unsigned() {
  local what="$1" file="$2"
  if osslsigncode verify -CAfile "$cert/cert.pem" -in "$file" >/dev/null 2>&1; then
    fail "$what is signed without a certificate"
  else
    echo "ok: $what is unsigned"
  fi
}

# --- Without a certificate
(cd "$ROOT_DIR" && env -u QUILLON_SIGN_CERT QUILLON_BUILD="$WORK/build" bash scripts/package.sh) \
  >"$WORK/package.log" 2>&1 || { cat "$WORK/package.log"; fail "package.sh without a certificate"; }
grep -q 'left unsigned' "$WORK/package.log" || fail "package.sh did not say that it leaves the files unsigned"
unsigned "the program" "$WORK/build/package/$name/QuillonConverter.exe"
unsigned "qvx.exe" "$dist/qvx.exe"
unsigned "the installer" "$dist/$name-setup.exe"

# --- With the throwaway certificate
(cd "$ROOT_DIR" && QUILLON_BUILD="$WORK/build" QUILLON_SIGN_CERT="$cert/cert.p12" \
  QUILLON_SIGN_PASSWORD=throwaway bash scripts/package.sh) >"$WORK/package.log" 2>&1 ||
  { cat "$WORK/package.log"; fail "package.sh with a certificate"; }
if grep -q 'throwaway' "$WORK/package.log"; then fail "the password shows in package.sh's output"; fi
verify "the program" "$WORK/build/package/$name/QuillonConverter.exe"
mkdir -p "$WORK/unzipped"
(cd "$WORK/unzipped" && unzip -q -o "$dist/$name.zip") || fail "the zip does not unpack"
verify "the program in the zip" "$WORK/unzipped/$name/QuillonConverter.exe"
verify "qvx.exe" "$dist/qvx.exe"
verify "the installer" "$dist/$name-setup.exe"

# The uninstaller exists only once the installer has written it: install
# silently under Wine into a fresh folder, verify, uninstall again.
target="$WORK/installed"
mkdir -p "$target"
target_windows="Z:$(realpath "$target" | sed 's#/#\\#g')"
if bash "$ROOT_DIR/scripts/wine-run.sh" --build-root "$BUILD_ROOT" "$dist/$name-setup.exe" /S \
  "/D=$target_windows" >"$WORK/install.log" 2>&1 &&
  [ -f "$target/Uninstall.exe" ]; then
  verify "the uninstaller" "$target/Uninstall.exe"
  bash "$ROOT_DIR/scripts/wine-run.sh" --build-root "$BUILD_ROOT" "$target/Uninstall.exe" /S \
    >>"$WORK/install.log" 2>&1
  # The uninstaller runs on from a copy of itself; it removes the folder, then
  # its registry entry.
  for _ in $(seq 1 60); do [ -d "$target" ] || break; sleep 0.5; done
  [ ! -d "$target" ] || fail "the uninstaller did not remove the installation"
  sleep 2
else
  cat "$WORK/install.log"
  fail "the signed installer did not install"
fi

if [ $FAILURES -eq 0 ]; then
  echo "signing: all checks passed"
  exit 0
fi
echo "signing: $FAILURES check(s) failed"
exit 1
