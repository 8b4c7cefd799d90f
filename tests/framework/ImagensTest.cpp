/*
 * Tests the image item and image list, the standard set of 64 action pictures taken from the
 * installed theme or drawn when the theme is absent, the separate preview list, and the
 * search-configuration registry. Actions are stored in upper case and looked up by name, and
 * `carregarImagensPadrao` empties the list before filling it, in the order that
 * `acoesImagensPadrao` gives.
 */
#include "framework/ImagensPadrao.h"
#include "framework/KSConfigPesq.h"
#include "framework/KSImageList.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(KSImageList, AcaoGuardadaEmMaiusculasECopiaLevaOsQuatroCampos)
{
    TKSImageItem item;
    // The upper-casing is Unicode-aware, so accented letters become upper case too.
    item.SetAction(QStringLiteral("fechar_ação"));
    EXPECT_EQ(item.Action(), QStringLiteral("FECHAR_AÇÃO"));
    EXPECT_EQ(item.DisplayName(), item.Action());
    EXPECT_EQ(item.DisableContrast, 0);

    item.Caption = QStringLiteral("Fechar");
    item.DisableContrast = 30;
    item.Image = QImage(8, 8, QImage::Format_ARGB32);
    item.Image.fill(Qt::red);
    // QImage shares its data until one side writes, so filling the original afterwards leaves the
    // copy red; this is how the test shows the copy has a picture of its own.
    const TKSImageItem copia = item;
    item.Image.fill(Qt::blue);   // the copy keeps a picture of its own
    EXPECT_EQ(copia.Action(), QStringLiteral("FECHAR_AÇÃO"));
    EXPECT_EQ(copia.Caption, QStringLiteral("Fechar"));
    EXPECT_EQ(copia.DisableContrast, 30);
    EXPECT_EQ(copia.Image.pixel(0, 0), QColor(Qt::red).rgb());
}

TEST(KSImageList, PrimeiraPosicaoDoNomeTamanhoPadrao16)
{
    TKSImageList lista;
    EXPECT_EQ(lista.Width, 16);
    EXPECT_EQ(lista.Height, 16);
    // Both "ok" and "OK" are stored as "OK", so two items share the action.
    lista.Add(QStringLiteral("ok"), QImage());
    lista.Add(QString(), QImage());
    lista.Add(QStringLiteral("OK"), QImage());
    // `IndexOfAction` returns the first match, index 0, and ignores the later duplicate at index
    // 2.
    EXPECT_EQ(lista.IndexOfAction(QStringLiteral("OK")), 0);
    EXPECT_EQ(lista.IndexOfAction(QStringLiteral("NADA")), -1);
}

TEST(ImagensPadrao, SessentaEQuatroAcoesNaOrdemDaLista)
{
    // There are 64 names, and position 55 is deliberately empty, so that slot can only be reached
    // by index and never by action name.
    const QStringList esperadas = {
        "GRAVAR", "DESISTIR", "NOVO", "ALTERAR", "EXCLUIR", "PESQUISAR", "IMPRIMIR", "FECHAR", "OK", "CANCELAR",
        "ADD_GRID", "EXCLUIR_GRID", "ADD", "REMOVER", "MAPA", "SENHA", "IMAGEM", "ALTERAR_GRID", "INTERNET",
        "EXPORTAR", "GRAVAR_AUX", "ABRIR_JANELA", "DUPLICAR", "MARCAR_TODOS", "DESMARCAR_TODOS", "LIMPAR", "CONFIG",
        "ATUALIZAR", "EXECUTAR", "ANTERIOR", "PROXIMA", "ACIMA", "ABAIXO", "SUBSTITUIR", "SEGURANCA", "ABRIR", "LOG",
        "ADICIONAR_TODOS", "IMPORTAR", "EXCEL", "REMOVER_TODOS", "MOVER_DIREITA", "MOVER_ESQUERDA", "MOVER_ACIMA",
        "MOVER_ABAIXO", "VOLTAR", "CLASSIFICAR", "CALCULADORA", "EMAIL", "INTERNET_CONECTAR", "INTERNET_ENVIAR",
        "BLOQUEAR", "DESBLOQUEAR", "FILTRO", "AGRUPAR", "", "OK2", "FECHAR2", "INFO", "ANEXO", "ZOOM", "WHATSAPP",
        "SENT_MSG", "PDF"};
    EXPECT_EQ(acoesImagensPadrao(), esperadas);
}

TEST(ImagensPadrao, FigurasDoTemaInstalado)
{
    TKSImageList lista;
    carregarImagensPadrao(lista);
    ASSERT_EQ(lista.Images.size(), 64);
    for (int i = 0; i < 64; ++i) {
        const TKSImageItem& item = lista.Images[i];
        // Each picture sits at the same index as its name in `acoesImagensPadrao`.
        EXPECT_EQ(item.Action(), acoesImagensPadrao()[i]);
        EXPECT_EQ(item.Image.size(), QSize(16, 16)) << i;
        EXPECT_TRUE(item.Caption.isEmpty());
        EXPECT_EQ(item.DisableContrast, 0);
    }
    // The theme's own artwork, not the drawn stand-in: the pictures of the theme differ from one another.
    QSet<QByteArray> distintas;
    // The raw pixel bytes serve as set keys, so the set stays at 64 only when no two pictures are
    // identical.
    for (const TKSImageItem& item : lista.Images)
        distintas.insert(QByteArray(reinterpret_cast<const char*>(item.Image.constBits()), int(item.Image.sizeInBytes())));
    EXPECT_EQ(distintas.size(), 64);
    // Index 7 is FECHAR, so it must equal the theme's exit icon read directly from disk.
    const QImage lido(pastaTemaPadrao() + QStringLiteral("/actions/application-exit.png"));
    EXPECT_EQ(lista.Images[7].Image, lido);
}

TEST(ImagensPadrao, SemOTemaCadaAcaoGanhaUmaFiguraDesenhada)
{
    QTemporaryDir vazia;
    TKSImageList lista;
    lista.Add(QStringLiteral("VELHA"), QImage());
    // An empty folder given as the theme path forces the drawn fallback, and the earlier "VELHA"
    // item is gone afterwards.
    carregarImagensPadrao(lista, vazia.path());
    ASSERT_EQ(lista.Images.size(), 64);   // emptied first
    for (const TKSImageItem& item : lista.Images) {
        EXPECT_EQ(item.Image.size(), QSize(16, 16));
        // The centre pixel of a 16 × 16 picture is (8, 8); if it is non-zero, the fallback drew
        // something there.
        EXPECT_NE(item.Image.pixel(8, 8), 0u) << item.Action().toStdString();   // something is drawn
    }
    EXPECT_NE(lista.Images[0].Image, lista.Images[1].Image);
}

TEST(KSConfigPesq, LocalizaOPrimeiroDoTipo)
{
    TKSConfigPesq registro;
    EXPECT_EQ(registro.Localizar(0), nullptr);
    registro.Adicionar(3, QStringLiteral("TfrmA"), QStringLiteral("COD_A"), QStringLiteral("dbgA"));
    registro.Adicionar(5, QStringLiteral("TfrmB"), QStringLiteral("COD_B"), QStringLiteral("dbgB"));
    // Type 3 is registered a second time, with TfrmC.
    registro.Adicionar(3, QStringLiteral("TfrmC"), QStringLiteral("COD_C"), QStringLiteral("dbgC"));
    ASSERT_NE(registro.Localizar(3), nullptr);
    // `Localizar` returns the first registration of a type, so type 3 resolves to TfrmA and not
    // TfrmC.
    EXPECT_EQ(registro.Localizar(3)->ClasseTela, QStringLiteral("TfrmA"));
    EXPECT_EQ(registro.Localizar(5)->CampoChave, QStringLiteral("COD_B"));
    EXPECT_EQ(registro.Localizar(5)->NomeGrade, QStringLiteral("dbgB"));
    EXPECT_EQ(registro.Localizar(4), nullptr);
    // Adding a type twice does not replace the first entry, so all 3 registrations are kept.
    EXPECT_EQ(registro.Itens().size(), 3);
}

} // namespace

TEST(ImagensPadrao, ListaPropriaDoPreview)
{
    TKSImageList lista;
    carregarImagensPreview(lista);
    QStringList acoes;
    for (const TKSImageItem& item : lista.Images) {
        acoes << item.Action();
        EXPECT_EQ(item.Image.size(), QSize(16, 16));
    }
    // The preview list has its own 7 actions, some with spaces in the name, independent of the 64
    // standard ones.
    EXPECT_EQ(acoes, QStringList({"ZOOM IN", "LAST", "NEXT", "PRIOR", "FIRST", "ZOOM OUT", "PROCURAR"}));
}
