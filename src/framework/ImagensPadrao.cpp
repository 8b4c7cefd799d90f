#include "framework/ImagensPadrao.h"

#include "framework/KSImageList.h"

#include <QColor>
#include <QPainter>
#include <iterator>

namespace {

// acao is the name the picture is added under; arquivo is its path relative to the theme folder.
struct Imagem
{
    const char* acao;
    const char* arquivo;   // under the theme folder, without ".png"
};

// Every action's picture in the theme: chosen for what the action does on a screen.
constexpr Imagem kImagens[] = {
    {"GRAVAR", "actions/document-save"},
    {"DESISTIR", "actions/edit-undo"},
    {"NOVO", "actions/document-new"},
    {"ALTERAR", "actions/document-edit"},
    {"EXCLUIR", "actions/edit-delete"},
    {"PESQUISAR", "actions/edit-find"},
    {"IMPRIMIR", "actions/document-print"},
    {"FECHAR", "actions/application-exit"},
    {"OK", "actions/dialog-ok"},
    {"CANCELAR", "actions/dialog-cancel"},
    {"ADD_GRID", "actions/edit-table-insert-row-below"},
    {"EXCLUIR_GRID", "actions/edit-table-delete-row"},
    {"ADD", "actions/list-add"},
    {"REMOVER", "actions/list-remove"},
    {"MAPA", "actions/routeplanning"},
    {"SENHA", "status/dialog-password"},
    {"IMAGEM", "actions/insert-image"},
    {"ALTERAR_GRID", "actions/edit-rename"},
    {"INTERNET", "categories/applications-internet"},
    {"EXPORTAR", "actions/document-export"},
    {"GRAVAR_AUX", "actions/document-save-as"},
    {"ABRIR_JANELA", "actions/window-new"},
    {"DUPLICAR", "actions/edit-copy"},
    {"MARCAR_TODOS", "actions/edit-select-all"},
    {"DESMARCAR_TODOS", "actions/edit-select-none"},
    {"LIMPAR", "actions/edit-clear"},
    {"CONFIG", "actions/configure"},
    {"ATUALIZAR", "actions/view-refresh"},
    {"EXECUTAR", "actions/system-run"},
    {"ANTERIOR", "actions/go-previous"},
    {"PROXIMA", "actions/go-next"},
    {"ACIMA", "actions/go-up"},
    {"ABAIXO", "actions/go-down"},
    {"SUBSTITUIR", "actions/edit-find-replace"},
    {"SEGURANCA", "status/security-high"},
    {"ABRIR", "actions/document-open"},
    {"LOG", "mimetypes/text-x-log"},
    {"ADICIONAR_TODOS", "actions/arrow-right-double"},
    {"IMPORTAR", "actions/document-import"},
    {"EXCEL", "mimetypes/application-vnd.ms-excel"},
    {"REMOVER_TODOS", "actions/arrow-left-double"},
    {"MOVER_DIREITA", "actions/arrow-right"},
    {"MOVER_ESQUERDA", "actions/arrow-left"},
    {"MOVER_ACIMA", "actions/arrow-up"},
    {"MOVER_ABAIXO", "actions/arrow-down"},
    {"VOLTAR", "actions/mail-reply-sender"},
    {"CLASSIFICAR", "actions/view-sort-ascending"},
    {"CALCULADORA", "apps/accessories-calculator"},
    {"EMAIL", "actions/mail-message-new"},
    {"INTERNET_CONECTAR", "actions/network-connect"},
    {"INTERNET_ENVIAR", "actions/mail-send"},
    {"BLOQUEAR", "status/object-locked"},
    {"DESBLOQUEAR", "status/object-unlocked"},
    {"FILTRO", "actions/view-filter"},
    {"AGRUPAR", "actions/view-group"},
    {"", "actions/flag-blue"},
    {"OK2", "actions/dialog-ok-apply"},
    {"FECHAR2", "actions/window-close"},
    {"INFO", "status/dialog-information"},
    {"ANEXO", "status/mail-attachment"},
    {"ZOOM", "actions/zoom-in"},
    {"WHATSAPP", "actions/call-start"},
    {"SENT_MSG", "actions/mail-forward"},
    {"PDF", "mimetypes/application-pdf"},
};
// Keeps the table at exactly 64 entries: changing its length fails to compile until this count is
// changed as well.
static_assert(std::size(kImagens) == 64);

// The preview has its own table, reusing some theme files of the shared one (zoom-in, go-next,
// go-previous, edit-find) under other names.
constexpr Imagem kImagensPreview[] = {
    {"ZOOM IN", "actions/zoom-in"},   {"LAST", "actions/go-last"},       {"NEXT", "actions/go-next"},
    {"PRIOR", "actions/go-previous"}, {"FIRST", "actions/go-first"},     {"ZOOM OUT", "actions/zoom-out"},
    {"PROCURAR", "actions/edit-find"},
};

// A plain 16 × 16 picture in a colour of its own, for an action whose theme file cannot be read. No text is drawn,
// so it needs no fonts.
QImage imagemDesenhada(int posicao)
{
    // Starts fully transparent, so only the rounded square and its dot are visible.
    QImage imagem(16, 16, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The hue moves 47 degrees per position, wrapping at 360: position 0 gives hue 0, 1 gives 47,
    // 8 gives 16, so neighbouring drawn pictures differ in colour.
    const QColor cor = QColor::fromHsv((posicao * 47) % 360, 170, 200);
    pintor.setPen(cor.darker(160));
    pintor.setBrush(cor);
    // The half-pixel offset puts the one-pixel outline on pixel centres, inside the 16 × 16
    // bounds.
    pintor.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(cor.lighter(150));
    pintor.drawEllipse(QRectF(5, 5, 6, 6));
    return imagem;
}

template <size_t N>
void carregar(TKSImageList& lista, const QString& pastaTema, const Imagem (&imagens)[N])
{
    // Cleared first, so loading again replaces the pictures instead of adding a second set.
    lista.Images.clear();
    for (int i = 0; i < int(N); ++i) {
        // The path is folder, slash, arquivo, ".png"; a missing or unreadable file gives a null
        // image, the only case that gets the drawn picture.
        QImage imagem(pastaTema + u'/' + QString::fromLatin1(imagens[i].arquivo) + QStringLiteral(".png"));
        if (imagem.isNull())
            imagem = imagemDesenhada(i);
        // Every entry is added in table order, the unnamed one at position 55 included.
        lista.Add(QString::fromLatin1(imagens[i].acao), imagem);
    }
}

} // namespace

const QStringList& acoesImagensPadrao()
{
    // Built once, on the first call, from the same table carregar reads, so names and picture
    // positions stay in step; the language makes this initialisation run once even with concurrent
    // first calls.
    static const QStringList acoes = [] {
        QStringList lista;
        for (const Imagem& imagem : kImagens)
            lista << QString::fromLatin1(imagem.acao);
        return lista;
    }();
    return acoes;
}

// A fixed absolute folder; both loaders default to it.
QString pastaTemaPadrao() { return QStringLiteral("/usr/share/icons/oxygen/base/16x16"); }

void carregarImagensPadrao(TKSImageList& lista, const QString& pastaTema)
{
    carregar(lista, pastaTema, kImagens);
}

void carregarImagensPreview(TKSImageList& lista, const QString& pastaTema)
{
    carregar(lista, pastaTema, kImagensPreview);
}
