#include "generations/v2/VZPar_templateBladAktualny.h"

#include "core/Lang.h"

// An error given no key has no such text: empty, rather than the lookup's mark of a missing key.
std::string TVZPar_templateBladAktualny::PobierzNazwe() { return nameKey_.empty() ? std::string() : _LANG(nameKey_); }

std::string TVZPar_templateBladAktualny::PobierzOpis() {
    return descriptionKey_.empty() ? std::string() : _LANG(descriptionKey_);
}
