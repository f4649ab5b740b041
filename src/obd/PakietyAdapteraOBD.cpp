/*
 * Builds the set's eleven packets from one table. Each row gives a role its class, command,
 * channel flag, answer length, tries, time-out and duplicate rule. The constructor turns every row
 * into a packet and stores it in the slot of its role, so the rows may stand in any order. The
 * code-list rows become TVZAdapterOBDPacketPobierzUsterki so that PakietUsterek can cast them
 * back. Only the update start carries a payload: the date.
 */
#include "obd/PakietyAdapteraOBD.h"

#include <cstddef>
#include <iterator>

#include "obd/ObdTimeouts.h"

namespace {

using TRola = TPakietyAdapteraOBD::TRola;

constexpr unsigned kPriority = 10;
// The answer's length is read from the answer itself.
constexpr int kZmienna = -1;
// The first byte of the update start's date payload.
constexpr unsigned char kZnacznikDaty = 4;

// One row per role. The static_assert checks only the count, so a role listed twice would
// overwrite its slot and leave another role's slot empty.
struct TWiersz {
    TRola rola;
    bool listaKodow;  // a code-list packet (TVZAdapterOBDPacketPobierzUsterki)
    unsigned char komenda;
    unsigned char kanal;
    // Adapter data bytes, as SetAnswerDataLength counts them: 3 here becomes 5 in the base class
    // once the adapter byte and echoed command are added.
    int dlugoscDanych;  // adapter data bytes, or kZmienna
    // The two wake-up rows pair the most tries with the shortest time-out, so repeated short waits
    // catch a sleeping adapter as it wakes.
    int proby;
    int czasMs;
    bool powtorki;  // queued again even when it is already the last one waiting
    bool data;      // payload: the date of the set
};

// Short names that keep the table's time-out column narrow.
constexpr int kOdp = timeouts::AdapterAnswerMs;
constexpr int kBudz = timeouts::AdapterWakeUpAnswerMs;
// Only the update start uses it: the adapter erases its program memory before it answers.
constexpr int kStart = timeouts::AdapterUpdateStartAnswerMs;

// clang-format off
constexpr TWiersz kWiersze[] = {
    // role                         codes  cmd   chan  data      tries  time-out  again  date
    {TRola::KasujUsterki,           false, 0x04, 0,    0,        4,     kOdp,     false, false},
    {TRola::UsterkiZapisane,        true,  0x03, 0,    kZmienna, 3,     kOdp,     false, false},
    {TRola::UsterkiOczekujace,      true,  0x07, 0,    kZmienna, 3,     kOdp,     false, false},
    {TRola::WzorRamkiZamrozonej,    false, 0x31, 0,    kZmienna, 3,     kOdp,     false, false},
    {TRola::OtworzKanal,            true,  0x40, 1,    kZmienna, 4,     kOdp,     true,  false},
    {TRola::ZamknijKanal,           true,  0x40, 0,    kZmienna, 4,     kOdp,     true,  false},
    {TRola::Identyfikacja,          false, 0x7D, 0,    3,        3,     kOdp,     false, false},
    {TRola::Budzenie,               false, 0x7D, 0,    3,        12,    kBudz,    false, false},
    {TRola::Obecnosc,               false, 0x7E, 0,    kZmienna, 1,     kOdp,     false, false},
    {TRola::BudzenieAktualizacji,   false, 0x7E, 0,    kZmienna, 12,    kBudz,    false, false},
    {TRola::StartAktualizacji,      false, 0x7F, 0,    1,        1,     kStart,   false, true},
};
// clang-format on
static_assert(std::size(kWiersze) == TPakietyAdapteraOBD::kLiczbaRol);

}  // namespace

// The date is not range-checked; each part is cut to its low byte, and the year is split high byte
// first. Example: 2024 = 0x07E8 goes as 07 E8 after the day and month.
TPakietyAdapteraOBD::TPakietyAdapteraOBD(TVirtualZorvTransmissionQueue* queue, int rok, int miesiac, int dzien) {
    for (const TWiersz& w : kWiersze) {
        std::shared_ptr<TVZAdapterOBDPacket> p;
        // Channel open and close are code-list packets too (same command 0x40), so PakietUsterek
        // also works for them.
        if (w.listaKodow)
            p = std::make_shared<TVZAdapterOBDPacketPobierzUsterki>(queue, kPriority, false);
        else
            p = std::make_shared<TVZAdapterOBDPacket>(queue, kPriority, false);
        p->Command = w.komenda;
        // Only 1 sets ChannelFlag: OtworzKanal opens the channel, while ZamknijKanal sends the
        // same command with the flag cleared.
        p->SetChannelFlag(w.kanal);
        if (w.dlugoscDanych == kZmienna)
            p->SetVariableLength(true);
        else
            p->SetAnswerDataLength(w.dlugoscDanych);
        p->SetRetryCount(w.proby);
        p->SetTimeout(w.czasMs);
        p->SetDuplicatesAllowed(w.powtorki);
        if (w.data) {
            p->AddByte(kZnacznikDaty);
            p->AddByte(static_cast<unsigned char>(dzien));
            p->AddByte(static_cast<unsigned char>(miesiac));
            p->AddByte(static_cast<unsigned char>((rok >> 8) & 0xFF));
            p->AddByte(static_cast<unsigned char>(rok & 0xFF));
        }
        p->AddEndMarker();
        // The slot is chosen by role, not by row position.
        pakiety_[static_cast<size_t>(w.rola)] = std::move(p);
    }
}

std::shared_ptr<TVZAdapterOBDPacket> TPakietyAdapteraOBD::Pakiet(TRola rola) const {
    return pakiety_[static_cast<size_t>(rola)];
}

std::shared_ptr<TVZAdapterOBDPacketPobierzUsterki> TPakietyAdapteraOBD::PakietUsterek(TRola rola) const {
    // Null for the roles built as plain adapter packets.
    return std::dynamic_pointer_cast<TVZAdapterOBDPacketPobierzUsterki>(Pakiet(rola));
}

std::shared_ptr<TVirtualZorvTransmissionPacket> TPakietyAdapteraOBD::GetChannelOpenPacket() {
    return Pakiet(TRola::OtworzKanal);
}

// The runner's Close puts this one packet in twice, so both wake-ups are the same object.
std::shared_ptr<TVirtualZorvTransmissionPacket> TPakietyAdapteraOBD::GetWakeUpPacket() {
    return Pakiet(TRola::Budzenie);
}

std::shared_ptr<TVirtualZorvTransmissionPacket> TPakietyAdapteraOBD::GetChannelClosePacket() {
    return Pakiet(TRola::ZamknijKanal);
}
