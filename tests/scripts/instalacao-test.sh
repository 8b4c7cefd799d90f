#!/usr/bin/env bash
# "cmake --install" of the build folder writes only under the prefix it is given (under DESTDIR when that is set):
# every file it creates, links, renames, removes or changes is watched with strace. The prefix /usr under DESTDIR
# gives the package's layout: /etc/varnek and /var/lib/varnek inside DESTDIR.
set -uo pipefail
build=$(readlink -f "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falhou() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# The paths written by the successful calls of an strace log (for a link, the link, not what it points to).
escritos() {
  grep -E '^[0-9]+ +(openat|open|creat|mkdir|mkdirat|symlink|symlinkat|link|linkat|rename|renameat|renameat2|unlink|unlinkat|rmdir|chmod|fchmodat|chown|lchown|fchownat|utimensat|truncate)\(' "$1" |
    grep -Ev '\) += -1 ' |
    grep -Ev '^[0-9]+ +open(at)?\([^"]*"[^"]*", O_RDONLY' |
    sed -E 's/^([0-9]+ +symlink(at)?\()"[^"]*"/\1/' |
    grep -oE '"[^"]*"' | tr -d '"'
}

# instala LOG ENVIRONMENT... -- cmake --install ARGUMENTS...
instala() {
  local log="$1"; shift
  local ambiente=()
  while [ "$1" != -- ]; do ambiente+=("$1"); shift; done
  shift
  env -u DESTDIR "${ambiente[@]}" strace -f -qq -o "$log" -e trace=%file,utimensat,fchmodat,fchownat \
    cmake --install "$build" "$@" >"$tmp/saida" 2>&1 || falhou "cmake --install $*: $(cat "$tmp/saida")"
}

# Every path written lies under one of the given folders (or is the build folder's install manifest).
so_dentro() {
  local log="$1"; shift
  local fora
  fora=$(escritos "$log" | while read -r caminho; do
    [ "$caminho" = "$build/install_manifest.txt" ] && continue
    case "$caminho" in /dev/*) continue ;; esac
    dentro=false
    for pasta in "$@"; do case "$caminho" in "$pasta" | "$pasta"/*) dentro=true ;; esac; done
    $dentro || echo "$caminho"
  done)
  [ -z "$fora" ] || falhou "written outside $*: $fora"
}

# 1. Into a prefix: everything under it, the configuration and data folders too.
instala "$tmp/prefixo.log" -- --prefix "$tmp/prefixo"
so_dentro "$tmp/prefixo.log" "$tmp/prefixo"
for f in bin/varnek libexec/varnek/varnek etc/varnek/Parametros.ini var/lib/varnek/Conferencia var/lib/varnek/bdados; do
  [ -e "$tmp/prefixo/$f" ] || falhou "prefix: $f not installed"
done
[ "$(readlink "$tmp/prefixo/var/lib/varnek/Parametros.ini")" = "$tmp/prefixo/etc/varnek/Parametros.ini" ] \
  || falhou "prefix: the data folder's Parametros.ini does not point to the prefix's configuration"
escritos "$tmp/prefixo.log" > "$tmp/escritos"
grep -qx "$tmp/prefixo/etc/varnek/Parametros.ini" "$tmp/escritos" \
  || falhou "the strace log shows no write of the configuration: the watch sees nothing"

# 2. The package's layout: prefix /usr under DESTDIR.
instala "$tmp/destdir.log" DESTDIR="$tmp/raiz" -- --prefix /usr
so_dentro "$tmp/destdir.log" "$tmp/raiz"
for f in usr/bin/varnek usr/libexec/varnek/varnek etc/varnek/Parametros.ini var/lib/varnek/Email var/lib/varnek/SQL; do
  [ -e "$tmp/raiz/$f" ] || falhou "DESTDIR: $f not installed"
done
[ "$(readlink "$tmp/raiz/var/lib/varnek/Parametros.ini")" = /etc/varnek/Parametros.ini ] \
  || falhou "DESTDIR: the data folder's Parametros.ini does not point to /etc/varnek/Parametros.ini"

[ $falhas -eq 0 ] || exit 1
echo "instalacao-test: ok"
