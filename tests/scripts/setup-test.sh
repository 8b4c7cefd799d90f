#!/usr/bin/env bash
# scripts/setup against fake package tools first on PATH: the release check with fake os-release files, a failing
# apt-get update, and the Firebird server package installed with its service held back. The policy-rc.d it writes
# goes to a private /usr/sbin (a mount namespace of its own), so the machine's own is never touched.
set -uo pipefail
setup="$1/scripts/setup"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falhou() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

release() { printf 'ID=%s\nVERSION_CODENAME=%s\nPRETTY_NAME="%s"\n' "$1" "$2" "$1 $2" > "$tmp/os-release"; }

# 1. Packages chosen for the release at hand; another release is refused before anything is looked up.
release debian bookworm
saida=$(VARNEK_OS_RELEASE="$tmp/os-release" "$setup" --listar 2>&1) || falhou "bookworm: exit $?: $saida"
grep -qx libclang-rt-14-dev <<<"$saida" || falhou "bookworm: libclang-rt-14-dev not listed"
grep -qx firebird3.0-server <<<"$saida" || falhou "bookworm: firebird3.0-server not listed"
saida=$(VARNEK_OS_RELEASE="$tmp/os-release" "$setup" --listar --programa 2>&1)
grep -qx clang <<<"$saida" && falhou "--programa lists the test tools"
for outra in "debian trixie" "ubuntu jammy"; do
  release $outra
  saida=$(VARNEK_OS_RELEASE="$tmp/os-release" "$setup" --listar 2>&1) && falhou "$outra accepted"
  grep -q "Debian 12 (bookworm).*\"${outra/ /-}\"" <<<"$saida" || falhou "$outra: refusal does not name it: $saida"
done
saida=$(VARNEK_OS_RELEASE="$tmp/nenhum" "$setup" --listar 2>&1) && falhou "a machine without os-release accepted"
grep -q '"unknown"' <<<"$saida" || falhou "no os-release: $saida"

if [ "$(id -u)" -ne 0 ]; then
  echo "setup-test: the install cases need root (scripts/setup refuses to install otherwise); skipped" >&2
  [ $falhas -eq 0 ] && echo "setup-test: ok" && exit 0
  exit 1
fi

# Fake tools: dpkg-query says the packages of $FALTAM are missing; each tool logs its call in $REGISTRO.
falsos="$tmp/bin"
mkdir -p "$falsos"
cat > "$falsos/dpkg-query" <<'FAKE'
#!/bin/sh
for p in $FALTAM; do [ "$p" = "$3" ] && exit 1; done
printf 'install ok installed'
FAKE
cat > "$falsos/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >> "$REGISTRO"
case " $* " in
  *" update "*) [ -z "$UPDATE_FALHA" ] || { echo "E: $UPDATE_FALHA" >&2; exit 100; } ;;
  *" install "*) /usr/sbin/policy-rc.d firebird3.0 start; echo "policy-rc.d durante a instalação: $?" >> "$REGISTRO" ;;
esac
FAKE
printf '#!/bin/sh\necho "update-rc.d $*" >> "$REGISTRO"\n' > "$falsos/update-rc.d"
# As the real one: outside a maintainer script it acts only when told the package it acts for.
cat > "$falsos/deb-systemd-helper" <<'FAKE'
#!/bin/sh
[ -n "$DPKG_MAINTSCRIPT_PACKAGE" ] || { echo "deb-systemd-helper was not called from dpkg. Exiting." >&2; exit 1; }
echo "deb-systemd-helper $*" >> "$REGISTRO"
FAKE
printf '#!/bin/sh\ncat > /dev/null\n' > "$falsos/debconf-set-selections"   # reads its answers, as the real one
chmod +x "$falsos"/*
roda() { PATH="$falsos:$PATH" VARNEK_OS_RELEASE="$tmp/os-release" REGISTRO="$tmp/registro" "$@"; }
release debian bookworm

# 2. A failing apt-get update stops the script with its message; nothing is installed.
: > "$tmp/registro"
saida=$(roda env FALTAM=sox UPDATE_FALHA="Repository is not signed" "$setup" 2>&1) && falhou "a failed update went on"
grep -q "E: Repository is not signed" <<<"$saida" || falhou "apt-get's message is not shown: $saida"
grep -q "apt-get update failed" <<<"$saida" || falhou "the failure is not said: $saida"
grep -q "install" "$tmp/registro" && falhou "installed after a failed update"

# 3. The server package: no service may start while it installs, and it ends disabled. In a namespace whose
#    /usr/sbin is an empty folder (no policy of the machine's) and then one holding a policy that allows starts.
if ! unshare -m true 2>/dev/null; then
  echo "setup-test: no mount namespace here (unshare -m); the server package case is skipped" >&2
else
  for politica_antes in "" "exit 0"; do
    : > "$tmp/registro"
    rm -rf "$tmp/sbin" && mkdir "$tmp/sbin"
    [ -z "$politica_antes" ] || printf '#!/bin/sh\n%s\n' "$politica_antes" > "$tmp/sbin/policy-rc.d"
    [ -z "$politica_antes" ] || chmod 755 "$tmp/sbin/policy-rc.d"
    saida=$(roda env FALTAM="firebird3.0-server sox" UPDATE_FALHA= \
              unshare -m sh -c 'mount --bind "$1" /usr/sbin && "$2"' - "$tmp/sbin" "$setup" 2>&1) \
      || falhou "install with the server package (policy \"$politica_antes\"): $saida"
    grep -q "install .*firebird3.0-server" "$tmp/registro" || falhou "firebird3.0-server not installed"
    grep -qx "policy-rc.d durante a instalação: 101" "$tmp/registro" \
      || falhou "starts were allowed during the install (policy \"$politica_antes\"): $(cat "$tmp/registro")"
    grep -qx "update-rc.d firebird3.0 disable" "$tmp/registro" || falhou "SysV links not disabled"
    grep -qx "deb-systemd-helper disable firebird3.0.service" "$tmp/registro" || falhou "systemd unit not disabled"
    if [ -z "$politica_antes" ]; then
      [ ! -e "$tmp/sbin/policy-rc.d" ] || falhou "the policy-rc.d was left behind"
    else
      grep -qx "$politica_antes" "$tmp/sbin/policy-rc.d" || falhou "the machine's policy-rc.d was not put back"
    fi
  done
  # Without the server package among the missing ones, no service is touched.
  : > "$tmp/registro"
  roda env FALTAM=sox UPDATE_FALHA= unshare -m sh -c 'mount --bind "$1" /usr/sbin && "$2"' - "$tmp/sbin" "$setup" \
    >/dev/null 2>&1 || falhou "install of sox"
  grep -q "update-rc.d\|deb-systemd-helper" "$tmp/registro" && falhou "a service touched without the server package"
fi

[ $falhas -eq 0 ] || exit 1
echo "setup-test: ok"
