#pragma once
// The text lookup of the calibration's labels: the view's translator behind it.

#include <string>

class TZrodloTekstow {
public:
    virtual ~TZrodloTekstow() = default;
    virtual std::string Translate(const std::string& key) = 0;
};
