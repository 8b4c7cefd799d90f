/*
 * Plays each banner sequence in order, every tone finishing before the next; frequencies are in Hz
 * and durations in ms.
 */
#include "platform/sound/BannerTones.h"

#include "platform/sound/Tones.h"

void tocarSucesso(Tones& tons)
{
    tons.tocar(2450, 120);
    tons.tocar(2800, 140);
}

void tocarErro(Tones& tons)
{
    tons.tocar(1800, 100);
    tons.tocar(1450, 100);
    tons.tocar(1800, 100);
    tons.tocar(1450, 250);
}
