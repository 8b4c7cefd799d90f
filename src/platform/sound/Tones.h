#pragma once

// Tone output of the station: one tone of a frequency and a duration, played before the call returns (the screen
// waits while its banner tones play).
class Tones
{
public:
    virtual ~Tones();
    virtual void tocar(int frequenciaHz, int duracaoMs) = 0;
};
