#!/usr/bin/env bash
# scripts/fuzz on a stand-in target, in a copy of the checkout's layout: a merge that fails or keeps nothing leaves
# the corpus as it was (and the script says so with exit code 1); a merge that works replaces it by the merged set.
#   corpus-preservado.sh PATH/TO/scripts/fuzz
set -euo pipefail
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT
mkdir -p "$arvore/scripts" "$arvore/build/tests" "$arvore/tests/fuzz/corpus/alvo"
cp "$1" "$arvore/scripts/fuzz"
printf '#!/bin/sh\nexit 0\n' > "$arvore/scripts/build"
# The stand-in target: fuzzing does nothing; merging does what MERGE says (falha, vazio or one input "c").
cat > "$arvore/alvo" <<'ALVO'
#!/bin/sh
case " $* " in
  *" -merge=1 "*)
    case "$MERGE" in
      falha) exit 1 ;;
      vazio) exit 0 ;;
      *) for argumento in "$@"; do case "$argumento" in -*) ;; *) echo c > "$argumento/c"; exit 0 ;; esac; done ;;
    esac ;;
  *) echo "stat::number_of_executed_units: 7" >&2 ;;
esac
ALVO
chmod +x "$arvore/scripts/fuzz" "$arvore/scripts/build" "$arvore/alvo"
printf 'alvo\t%s\t64\t/dev/null\t\n' "$arvore/alvo" > "$arvore/build/tests/fuzz-alvos.tsv"
corpus=$arvore/tests/fuzz/corpus/alvo
echo a > "$corpus/a"
echo b > "$corpus/b"

falhou=0
for merge in falha vazio; do
  codigo=0
  MERGE=$merge "$arvore/scripts/fuzz" 1 --quiet > /dev/null 2>&1 || codigo=$?
  conteudo=$(cd "$corpus" && ls | tr '\n' ' ')
  if [ "$codigo" -ne 1 ] || [ "$conteudo" != "a b " ]; then
    echo "merge $merge: código $codigo, corpus \"$conteudo\" (esperado 1 e \"a b \")"
    falhou=1
  fi
done
codigo=0
MERGE=certo "$arvore/scripts/fuzz" 1 --quiet > /dev/null 2>&1 || codigo=$?
conteudo=$(cd "$corpus" && ls | tr '\n' ' ')
restos=$(cd "$arvore/tests/fuzz/corpus" && ls -a | grep -v '^\.\.\?$' | tr '\n' ' ')
if [ "$codigo" -ne 0 ] || [ "$conteudo" != "c " ] || [ "$restos" != "alvo " ]; then
  echo "merge certo: código $codigo, corpus \"$conteudo\", pasta \"$restos\" (esperado 0, \"c \" e \"alvo \")"
  falhou=1
fi
exit "$falhou"
