/* Loads libvarnek_taxid the way another program on the machine would, with dlopen, and checks its four routines.
 * Usage: taxid_dlopen <path of libvarnek_taxid.so>. Exit code 0 when every check passes. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

typedef char* (*DesFn)(char*);
typedef size_t (*TextoFn)(const char*, char*, size_t);
typedef unsigned char (*ValidoFn)(const char*);

static int falhas = 0;

static void confere(int condicao, const char* descricao)
{
    if (!condicao) {
        fprintf(stderr, "FALHOU: %s\n", descricao);
        ++falhas;
    }
}

static void confereTexto(TextoFn fn, const char* nome, const char* entrada, const char* esperado)
{
    char buffer[64];
    size_t comprimento = fn(entrada, buffer, sizeof buffer);
    if (comprimento != strlen(esperado) || strcmp(buffer, esperado) != 0) {
        fprintf(stderr, "FALHOU: %s(\"%s\") deu \"%s\" (%zu), esperado \"%s\"\n", nome, entrada ? entrada : "NULL",
                buffer, comprimento, esperado);
        ++falhas;
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: %s libvarnek_taxid.so\n", argv[0]);
        return 2;
    }
    /* Kept mapped after dlclose: what its static initialisation allocated stays reachable for the leak check at
     * exit, instead of showing as a leak of a module that is gone. */
    void* biblioteca = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!biblioteca) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    DesFn des = (DesFn)dlsym(biblioteca, "des");
    TextoFn desFormataCGCCPF = (TextoFn)dlsym(biblioteca, "desFormataCGCCPF");
    TextoFn formataCGCCPF = (TextoFn)dlsym(biblioteca, "formataCGCCPF");
    ValidoFn CgcCpfValido = (ValidoFn)dlsym(biblioteca, "CgcCpfValido");
    if (!des || !desFormataCGCCPF || !formataCGCCPF || !CgcCpfValido) {
        fprintf(stderr, "dlsym: faltam rotinas\n");
        return 1;
    }
    /* Nothing but the four routines is exported. */
    confere(dlsym(biblioteca, "varnek_marca_versao") == NULL, "a biblioteca exporta mais do que as quatro rotinas");

    char buffer[] = "123.456-7";
    confere(des(buffer) == buffer, "des devolve o mesmo buffer");
    confere(strcmp(buffer, "1234567") == 0, "des deixa só os dígitos");
    confere(des(NULL) == NULL, "des(NULL)");

    confereTexto(desFormataCGCCPF, "desFormataCGCCPF", "11.222.333/0001-81", "11222333000181");
    confereTexto(desFormataCGCCPF, "desFormataCGCCPF", "", "");
    confereTexto(desFormataCGCCPF, "desFormataCGCCPF", NULL, "");
    confereTexto(formataCGCCPF, "formataCGCCPF", "12345678909", "123.456.789-09");
    confereTexto(formataCGCCPF, "formataCGCCPF", "11222333000181", "11.222.333/0001-81");
    confereTexto(formataCGCCPF, "formataCGCCPF", "12.345", "12345");
    confereTexto(formataCGCCPF, "formataCGCCPF", "\xC1\xE7 123", "123");

    /* A short buffer is cut and NUL-terminated; the return value tells the size needed. */
    char curto[6];
    memset(curto, 'x', sizeof curto);
    confere(formataCGCCPF("12345678909", curto, sizeof curto) == 14, "formataCGCCPF informa o tamanho inteiro");
    confere(strcmp(curto, "123.4") == 0, "formataCGCCPF corta no tamanho do buffer");
    confere(formataCGCCPF("12345678909", NULL, 0) == 14, "formataCGCCPF com tamanho 0");

    confere(CgcCpfValido("111.444.777-35") == 1, "CPF válido");
    confere(CgcCpfValido("11.222.333/0001-81") == 1, "CNPJ válido");
    confere(CgcCpfValido("00000000000") == 1, "onze zeros");
    confere(CgcCpfValido("111.444.777-36") == 0, "CPF inválido");
    confere(CgcCpfValido("12345678") == 0, "oito dígitos");
    confere(CgcCpfValido(NULL) == 0, "NULL");

    dlclose(biblioteca);
    if (falhas == 0)
        printf("libvarnek_taxid: todas as verificações passaram\n");
    return falhas == 0 ? 0 : 1;
}
