#pragma once

#include "exception.h"

// Raised by the picture store and the card control for an index or property
// value out of range; carries only its message.
class EPlayingCard : public Exception {
public:
    using Exception::Exception;
};
