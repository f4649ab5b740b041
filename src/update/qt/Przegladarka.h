#pragma once
// Opens a web address in the user's default browser (the desktop's handler for it).

#include <string>

void OtworzWPrzegladarce(const std::string& adres);
