#pragma once
// The system's own error: a call the model cannot serve (a parameter or packet its tables lack,
// a request out of turn, a value with nothing to convert). It carries the text the user is
// shown, unchanged; code that must survive any fault catches it as platform::Exception.

#include <string>

#include "platform/Exception.h"

class EZorvBlad : public platform::Exception {
public:
    explicit EZorvBlad(const std::string& text) : platform::Exception(text) {}
};
