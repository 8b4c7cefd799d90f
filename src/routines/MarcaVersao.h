#pragma once

// Every program file linked with the routine library carries the text VARNEK_PREFIXO_VERSAO followed by its version
// ("1.0.0.1") and a NUL; versaoArquivo finds it by reading the file.
#define VARNEK_PREFIXO_VERSAO "VARNEK_VERSION="
