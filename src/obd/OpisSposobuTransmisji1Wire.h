#pragma once
// How a bulk transfer to the OBD adapter frames and paces its segments: the bytes in front
// of and after each segment, the exact answer each segment must get, and the timing.

#include <vector>

#include "obd/ObdTimeouts.h"

struct TOpisSposobuTransmisji1Wire {
    // From one segment's send to the next.
    int OdstepSegmentow = timeouts::OneWireSegmentIntervalMs;
    // Added to the port's answer deadline for each segment.
    int DodatkowyCzasOdpowiedzi = timeouts::OneWireSegmentExtraAnswerMs;
    // Sent in front of every segment.
    std::vector<unsigned char> Naglowek;
    // Sent after every segment, before the checksum.
    std::vector<unsigned char> Zakonczenie;
    // The answer every segment must get; its size is the answer's length.
    std::vector<unsigned char> OczekiwanaOdpowiedz;
    // Carried along with the others; no transfer reads it.
    std::vector<unsigned char> Rezerwa;
};
