#pragma once
#include <string>
// What a brand policy asks of the model it serves.
class ZrodloMarki {
public:
    virtual ~ZrodloMarki() = default;
    virtual unsigned char PobierzKodModelu() = 0;
    virtual std::string PobierzNazweModelu() = 0;
    virtual bool CzyNazwaZSufiksemEdycji() = 0;
    virtual double WariantCylindrow() = 0;
};
