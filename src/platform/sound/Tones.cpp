#include "platform/sound/Tones.h"

Tones::~Tones() = default;
