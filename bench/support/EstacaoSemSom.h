#pragma once
#include "check/TelaConferencia.h"
#include "platform/sound/Tones.h"
#include "startup/Sistema.h"

// The check screen as a station opens it on the installation of VARNEK_DIR, without tones: what the benchmarks time.
// Link varnek_check.
class Silencioso : public Tones
{
public:
    void tocar(int, int) override {}
};

struct EstacaoSemSom
{
    EstacaoSemSom() : tela((sistema.CriarConexoes(), sistema.ConfigurarConexoes(), sistema), tons)
    {
        tela.FormCreate();
        tela.FormShow();
    }

    TSistema sistema;
    Silencioso tons;
    TelaConferencia tela;
};
