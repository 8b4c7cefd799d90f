#pragma once
class Tones;

// The banner's tone sequences: two rising tones for success, four alternating tones for every refusal.
void tocarSucesso(Tones& tons);
void tocarErro(Tones& tons);
