#pragma once
#include <string>

// Tone output of the station: one tone of a frequency and a duration, played before the call returns (the screen
// waits while its banner tones play).
class Tones
{
public:
    virtual ~Tones();
    virtual void tocar(int frequenciaHz, int duracaoMs) = 0;
    // Why no tone can be heard now, checked at once (empty when tones play). The operator is told at start-up:
    // without tones half the banner's feedback is gone.
    virtual std::string semSom();
};
