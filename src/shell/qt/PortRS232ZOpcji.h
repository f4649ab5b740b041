#pragma once
// The serial port object with terminals named on the command line added to the system's list,
// so a simulator's pseudo-terminal shows in the port menu and the automatic search tries it.

#include <string>
#include <vector>

#include "link/CommPort_RS232.h"

class TPortRS232ZOpcji : public TCommPort_RS232 {
public:
    static constexpr const char* kKluczOpisu = "2102";  // "serial terminal (--port)"

    explicit TPortRS232ZOpcji(std::vector<std::string> dodatkowe, platform::SerialRoots roots = {})
        : TCommPort_RS232(std::move(roots)), dodatkowe_(std::move(dodatkowe)) {}

    std::vector<std::string> GetPortNames() override;
    std::vector<std::string> GetPortDescriptions() override;

private:
    std::vector<std::string> dodatkowe_;
    std::size_t systemowe_ = 0;
    std::size_t wszystkie_ = 0;
};
