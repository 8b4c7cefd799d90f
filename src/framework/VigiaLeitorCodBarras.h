#pragma once

// Tells a barcode reader from a person typing: a reader sends a whole code within a few milliseconds, a person does
// not. Every key sets a fresh mark and wants a 10 ms ticker running; a tick ages a fresh mark and, finding it
// already aged, stops the ticker and has the field emptied. Enter stops it.
class VigiaLeitorCodBarras
{
public:
    static constexpr int IntervaloMs = 10;

    void tecla();
    // True when the field must be emptied; the ticker is then stopped.
    bool tique();
    void parar();

    bool ativo() const { return m_estado != Estado::Parado; }

private:
    enum class Estado { Parado, MarcaNova, MarcaEnvelhecida };
    Estado m_estado = Estado::Parado;
};
