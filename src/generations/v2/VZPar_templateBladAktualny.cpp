#include "generations/v2/VZPar_templateBladAktualny.h"

#include "core/Lang.h"

std::string TVZPar_templateBladAktualny::PobierzNazwe() { return _LANG(nameKey_); }

std::string TVZPar_templateBladAktualny::PobierzOpis() { return _LANG(descriptionKey_); }
