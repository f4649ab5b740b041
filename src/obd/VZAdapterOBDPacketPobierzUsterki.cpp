/*
 * Turns a code-list answer into SAE J2012 texts. Each byte pair after the count byte becomes a
 * system letter, taken from the two top bits of the first byte, followed by four hexadecimal
 * digits for the remaining bits. All-zero pairs are skipped.
 */
#include "obd/VZAdapterOBDPacketPobierzUsterki.h"

#include <cstddef>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& text, unsigned char byte) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
}

// The two top bits of the first byte name the system: powertrain, chassis, body, network.
std::string KodJ2012(unsigned char a, unsigned char b) {
    static const char kSystems[] = {'P', 'C', 'B', 'U'};
    // a >> 6 is always 0 to 3. Example: bytes 01 33 give "P" + "01" + "33" = "P0133".
    std::string code(1, kSystems[a >> 6]);
    AppendHex(code, static_cast<unsigned char>(a & 0x3F));
    AppendHex(code, b);
    return code;
}

}  // namespace

std::vector<std::string> TVZAdapterOBDPacketPobierzUsterki::PobierzKody() {
    const std::vector<unsigned char> data = GetAnswerData();
    std::vector<std::string> codes;
    // Starts at 1 to skip the count byte; the i + 1 bound stops before a lone trailing byte.
    for (size_t i = 1; i + 1 < data.size(); i += 2) {
        if (data[i] == 0 && data[i + 1] == 0) continue;
        codes.push_back(KodJ2012(data[i], data[i + 1]));
    }
    return codes;
}

std::string TVZAdapterOBDPacketPobierzUsterki::PobierzIloscTekst() {
    // Any code found means the data had at least three bytes, so index 0 exists.
    if (PobierzKody().empty()) return "???";
    std::string text;
    AppendHex(text, GetAnswerData()[0]);
    return text;
}
