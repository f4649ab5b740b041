#pragma once
// What a brand policy asks of the model it serves: the model code that the controller logic
// reports for the connected controller, the name the logic gives it, whether that name is an
// edition name that carries the cylinder variant, and the cylinder variant (parameter 48).
// The model answers through its controller logic.

#include <string>

class ZrodloMarki {
public:
    virtual ~ZrodloMarki() = default;
    virtual unsigned char PobierzKodModelu() = 0;
    virtual std::string PobierzNazweModelu() = 0;
    virtual bool CzyNazwaZSufiksemEdycji() = 0;
    virtual double WariantCylindrow() = 0;
};
