#!/usr/bin/env bash
# A private Redmine for the issue-tracker tests, on 127.0.0.1 and a free port.
#   redmine-fixture.sh start STATE_DIR CACHE_DIR   prepares (once, kept in CACHE_DIR) and starts it; writes
#                                                  STATE_DIR/redmine.env (REDMINE_URL, REDMINE_ADMIN_KEY)
#   redmine-fixture.sh stop STATE_DIR              stops the server started in STATE_DIR by its PID
# Each start runs on a fresh copy of the prepared database, so runs do not see each other's issues. Needs Debian's
# redmine and redmine-sqlite packages (scripts/setup).
set -euo pipefail

redmine=/usr/share/redmine
aqui=$(cd "$(dirname "$0")" && pwd)

falha() { echo "redmine-fixture: $*" >&2; exit 1; }

# Redmine keeps config, log, tmp and files under instances/NAME of its own folder; a relative name reaching back to
# / puts them in our own folder instead, leaving the machine's default instance alone.
instancia() { export REDMINE_INSTANCE="../../../..$1" RAILS_ENV=production; }

montar_instancia() {   # FOLDER DATABASE
  mkdir -p "$1/config" "$1/log" "$1/tmp" "$1/files" "$1/public/plugin_assets"
  printf 'production:\n  adapter: sqlite3\n  database: %s\n  timeout: 10000\n' "$2" > "$1/config/database.yml"
  printf 'production:\n  attachments_storage_path: %s\n  mirror_plugins_assets_on_startup: false\n' "$1/files" \
    > "$1/config/configuration.yml"
  [ -f "$1/config/secret_key.txt" ] || head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$1/config/secret_key.txt"
}

preparar() {   # CACHE_DIR: the migrated database, then the one with the test data (rebuilt when its script changes)
  local cache=$1 marca
  marca=$(md5sum "$aqui/redmine-fixture.rb" | cut -c1-32)
  if [ -f "$cache/redmine.sqlite3" ] && [ "$(cat "$cache/marca" 2>/dev/null)" = "$marca" ]; then return; fi
  [ -d "$redmine" ] || falha "Redmine is not installed ($redmine missing); run scripts/setup as root"
  rm -rf "$cache/preparo" "$cache/redmine.sqlite3"
  montar_instancia "$cache/preparo" "$cache/preparo/redmine.sqlite3"
  instancia "$cache/preparo"
  if [ ! -f "$cache/migrado.sqlite3" ]; then
    (cd "$redmine" && timeout 600 bin/rake db:migrate && REDMINE_LANG=pt-BR timeout 300 bin/rake redmine:load_default_data) \
      >"$cache/preparo/log/migrate.txt" 2>&1 || falha "database preparation failed, see $cache/preparo/log/migrate.txt"
    mv "$cache/preparo/redmine.sqlite3" "$cache/migrado.sqlite3"
  fi
  cp "$cache/migrado.sqlite3" "$cache/preparo/redmine.sqlite3"
  (cd "$redmine" && timeout 300 bin/rails runner "$aqui/redmine-fixture.rb") > "$cache/admin.key" \
    2>"$cache/preparo/log/runner.txt" || falha "test data failed, see $cache/preparo/log/runner.txt"
  mv "$cache/preparo/redmine.sqlite3" "$cache/redmine.sqlite3"
  echo "$marca" > "$cache/marca"
}

porta_livre() { /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

iniciar() {   # STATE_DIR CACHE_DIR
  local estado=$1 cache=$2 porta inicio
  inicio=$(date +%s)
  mkdir -p "$estado" "$cache"
  parar "$estado"
  preparar "$cache"
  rm -rf "$estado/instancia"
  montar_instancia "$estado/instancia" "$estado/instancia/redmine.sqlite3"
  cp "$cache/redmine.sqlite3" "$estado/instancia/redmine.sqlite3"
  instancia "$estado/instancia"
  porta=$(porta_livre)
  (cd "$redmine" && exec ruby -rwebrick bin/rails server -u webrick -b 127.0.0.1 -p "$porta" \
     -P "$estado/instancia/tmp/server.pid") >"$estado/instancia/log/server.txt" 2>&1 &
  echo $! > "$estado/redmine.pid"
  for _ in $(seq 1 120); do
    if /usr/bin/python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' \
         "http://127.0.0.1:$porta/" 2>/dev/null; then
      printf 'REDMINE_URL=http://127.0.0.1:%s/\nREDMINE_ADMIN_KEY=%s\n' "$porta" "$(tail -1 "$cache/admin.key")" \
        > "$estado/redmine.env"
      echo "redmine-fixture: Redmine on port $porta, ready in $(( $(date +%s) - inicio )) s"
      return
    fi
    kill -0 "$(cat "$estado/redmine.pid")" 2>/dev/null || falha "server ended, see $estado/instancia/log/server.txt"
    sleep 0.5
  done
  parar "$estado"
  falha "server did not answer within 60 s, see $estado/instancia/log/server.txt"
}

parar() {   # STATE_DIR: only the server this folder started (a stale PID may belong to another process by now)
  local pid
  [ -f "$1/redmine.pid" ] || return 0
  pid=$(cat "$1/redmine.pid")
  rm -f "$1/redmine.pid" "$1/redmine.env"
  ps -o args= -p "$pid" 2>/dev/null | grep -qF -- "$1/instancia/tmp/server.pid" || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.25; done
  kill -9 "$pid" 2>/dev/null || true
}

case "${1:-}" in
  start) [ $# -eq 3 ] || falha "usage: $0 start STATE_DIR CACHE_DIR"; iniciar "$2" "$3" ;;
  stop) [ $# -eq 2 ] || falha "usage: $0 stop STATE_DIR"; parar "$2" ;;
  *) falha "usage: $0 start STATE_DIR CACHE_DIR | stop STATE_DIR" ;;
esac
