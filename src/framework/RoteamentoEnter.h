#pragma once
#include <QString>

// What kind of control has the focus when Enter is typed on a screen, as far as the screen's Enter handling cares.
enum class ControleFoco {
    Nenhum,                  // no control has the focus
    GradeDados,              // a data grid
    TextoMultilinha,         // a multi-line text, plain or data-aware
    ListaPesquisaAberta,     // a lookup list that is dropped down
    TextoComTeclaPropria,    // a text field with its own key handler (the check screen's scan fields)
    Outro,
};

// What the screen does with that Enter.
enum class AcaoEnter {
    Ignorar,                 // the key goes on to the control unchanged
    AvancarColunaGrade,      // the grid moves one column to the right; the key goes on
    Consumir,                // the key is swallowed, the focus stays
    ConsumirEAvancarFoco,    // the key is swallowed and the focus moves to the next control in tab order
};

// Fields with this tag swallow Enter without moving on.
inline constexpr int TagEnterSemAvanco = 88889;

AcaoEnter decidirEnter(ControleFoco controle, int tag);

// Enter as typed or as a scanner ends a code: the Return or Enter key, or a carriage return or line feed.
bool teclaEnter(int tecla, const QString& texto);
