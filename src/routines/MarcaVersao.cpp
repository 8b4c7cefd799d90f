#include "routines/MarcaVersao.h"

// VARNEK_VERSAO comes from the project version at build time. The linker is told to keep this symbol (see the
// library's link options), so the text is in every program file even though no code reads it.
extern "C" [[gnu::used]] const char varnek_marca_versao[] = VARNEK_PREFIXO_VERSAO VARNEK_VERSAO;
