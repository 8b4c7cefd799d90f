/*
 * Three-state logic that tells scanned codes from typed ones.
 */
#include "framework/VigiaLeitorCodBarras.h"

void VigiaLeitorCodBarras::tecla() { m_estado = Estado::MarcaNova; }

bool VigiaLeitorCodBarras::tique()
{
    switch (m_estado) {
    case Estado::MarcaNova:
        m_estado = Estado::MarcaEnvelhecida;
        return false;
    // A second tick with no key in between empties the field; keys arriving within one tick keep
    // renewing the mark.
    case Estado::MarcaEnvelhecida:
        m_estado = Estado::Parado;
        return true;
    case Estado::Parado:
        break;
    }
    return false;
}

void VigiaLeitorCodBarras::parar() { m_estado = Estado::Parado; }
