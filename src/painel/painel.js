'use strict';
// The supervisor's panel: asks /api/resumo every few seconds and redraws. Every text from the server goes in as
// text (textContent), never as markup.
(function () {
  const INTERVALO_MS = 5000;
  const TIPOS = {
    'PEDIDO NAO_ENCONTRADO': 'Pedido não encontrado',
    'PEDIDO JA_CONFERIDO': 'Pedido já conferido',
    'PEDIDO NAO_FATURADO': 'Pedido não faturado',
    'PEDIDO SEM_ETIQUETA': 'Pedido sem etiqueta',
    'PEDIDO NF_EMBARCADA': 'Nota fiscal já embarcada',
    'PEDIDO PEDIDO_EMBARCADO': 'Pedido do cliente já embarcado',
    'PEDIDO SEM_ITENS': 'Pedido sem itens',
    'CAIXA INVALIDO': 'Caixa: código inválido',
    'CAIXA NAO_ENCONTRADO': 'Caixa: código não encontrado',
    'CAIXA CANCELADO': 'Caixa: etiqueta cancelada',
    'CAIXA JA_CONFERIDO': 'Caixa: já conferida',
    'CAIXA NAO_LOCALIZADO': 'Caixa: produto fora do pedido',
  };
  const IMPRESSOES = { ETIQUETA: 'Etiqueta', DOCUMENTO: 'Documento' };

  function el(nome, texto, classe) {
    const e = document.createElement(nome);
    if (texto !== undefined && texto !== null) e.textContent = String(texto);
    if (classe) e.className = classe;
    return e;
  }

  function hora(iso) {
    return iso ? iso.substring(11, 16) : '';
  }

  function duracao(segundos) {
    if (segundos === null || segundos === undefined) return '—';
    const s = Math.round(segundos);
    return s < 60 ? s + ' s' : Math.floor(s / 60) + ' min ' + String(s % 60).padStart(2, '0') + ' s';
  }

  function texto(id, valor) {
    document.getElementById(id).textContent = String(valor);
  }

  // The bars are drawn in the SVG, stretched to the box; the counts above them and the hours below are text, so
  // they keep their size on a TV and on a phone.
  function grafico(porHora) {
    const svg = document.getElementById('porHora');
    const ns = 'http://www.w3.org/2000/svg';
    const maximo = Math.max(1, ...porHora);
    const barras = [], valores = [], horas = [];
    porHora.forEach(function (n, h) {
      const altura = (n / maximo) * 100;
      const barra = document.createElementNS(ns, 'rect');
      barra.setAttribute('x', String(h + 0.12));
      barra.setAttribute('y', String(100 - altura));
      barra.setAttribute('width', '0.76');
      barra.setAttribute('height', String(altura));
      barra.setAttribute('class', 'barra');
      barra.setAttribute('data-hora', String(h));
      barra.setAttribute('data-quantidade', String(n));
      const titulo = document.createElementNS(ns, 'title');
      titulo.textContent = String(h).padStart(2, '0') + 'h: ' + n;
      barra.appendChild(titulo);
      barras.push(barra);
      valores.push(el('span', n > 0 ? n : ''));
      horas.push(el('span', h % 3 === 0 ? String(h).padStart(2, '0') + 'h' : ''));
    });
    svg.replaceChildren(...barras);
    document.getElementById('valoresHora').replaceChildren(...valores);
    document.getElementById('eixoHora').replaceChildren(...horas);
  }

  function estadoTexto(e) {
    if (e.estado === 'conferindo') return 'Conferindo o pedido ' + e.pedidoAtual;
    if (e.estado === 'ociosa') return 'Ociosa desde ' + hora(e.ultimaEntrada);
    const desde = e.ultimaEntrada ? ' (última entrada ' + hora(e.ultimaEntrada) + ')' : '';
    return (e.pedidoAtual ? 'Parada no pedido ' + e.pedidoAtual : 'Parada') + desde;
  }

  function estacoes(lista) {
    const caixa = document.getElementById('estacoes');
    const novas = lista.map(function (e) {
      const cartao = el('article', null, 'estacao ' + e.estado);
      cartao.setAttribute('data-estacao', e.nome);
      cartao.appendChild(el('h3', e.nome, 'nome'));
      cartao.appendChild(el('p', estadoTexto(e), 'estado'));
      const dl = el('dl');
      [['Conferidos', e.conferidosHoje, 'conferidos'], ['Recusas', e.recusasHoje, 'recusas'],
       ['Impressões pendentes', e.impressoesPendentes.length, 'pendentes']].forEach(function (par) {
        const bloco = el('div', null, par[2] + (par[2] === 'pendentes' && par[1] > 0 ? ' alerta' : ''));
        bloco.appendChild(el('dt', par[0]));
        bloco.appendChild(el('dd', par[1]));
        dl.appendChild(bloco);
      });
      cartao.appendChild(dl);
      cartao.appendChild(el('p', e.ultimaMensagem || '—', 'mensagem'));
      return cartao;
    });
    caixa.replaceChildren(...novas);
    if (!lista.length) caixa.replaceChildren(el('p', 'Nenhum diário de conferência hoje.', 'vazio'));
  }

  function tabela(id, vazio, linhas) {
    const corpo = document.querySelector('#' + id + ' tbody');
    corpo.replaceChildren(...linhas.map(function (celulas) {
      const tr = el('tr');
      celulas.forEach(function (c) { tr.appendChild(el('td', c)); });
      return tr;
    }));
    document.getElementById(id).hidden = linhas.length === 0;
    document.getElementById(vazio).hidden = linhas.length !== 0;
  }

  function mostrar(r) {
    texto('data', r.geradoEm.substring(8, 10) + '/' + r.geradoEm.substring(5, 7) + '/' + r.geradoEm.substring(0, 4));
    texto('atualizado', 'atualizado às ' + r.geradoEm.substring(11, 19));
    texto('conferidosHoje', r.conferidosHoje);
    texto('aguardandoConferencia', r.aguardandoConferencia + (r.aguardandoAlemDoLimite ? '+' : ''));
    texto('mediaSegundos', duracao(r.mediaSegundos));
    texto('recusasHoje', r.recusasHoje);
    texto('impressoesPendentes', r.impressoesPendentes.length);
    document.getElementById('cartaoPendentes').classList.toggle('alerta', r.impressoesPendentes.length > 0);
    grafico(r.porHora);
    estacoes(r.estacoes);
    tabela('pendentes', 'semPendentes', r.impressoesPendentes.map(function (p) {
      return [p.pedido, p.cliente, IMPRESSOES[p.impressao] || p.impressao, p.estacao, p.erro || 'não impressa'];
    }));
    tabela('recusas', 'semRecusas', Object.keys(r.recusas).map(function (k) {
      return [TIPOS[k] || k, r.recusas[k]];
    }));
    document.body.classList.remove('desatualizado');
  }

  function atualizar() {
    fetch('/api/resumo', { cache: 'no-store', credentials: 'same-origin' })
      .then(function (resposta) {
        return resposta.json().then(function (corpo) {
          if (!resposta.ok) throw new Error(corpo.erro || ('HTTP ' + resposta.status));
          return corpo;
        });
      })
      .then(mostrar)
      .catch(function (erro) {
        document.body.classList.add('desatualizado');
        texto('atualizado', 'sem atualização: ' + erro.message);
      })
      .finally(function () { setTimeout(atualizar, INTERVALO_MS); });
  }

  atualizar();
})();
