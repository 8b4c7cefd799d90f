/*
 * Holds the base destructor and semSom's default, an empty reason, meaning tones play.
 */
#include "platform/sound/Tones.h"

Tones::~Tones() = default;

std::string Tones::semSom()
{
    return {};
}
