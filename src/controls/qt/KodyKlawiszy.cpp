/*
 * Maps key codes both ways between the numeric codes the controls test and Qt's keys. Both lookups
 * scan one table, and the first matching row wins.
 */
#include "controls/qt/KodyKlawiszy.h"

#include <Qt>

namespace {

struct Wiersz {
    int kod;
    int klawisz;
};

// The first row of a code or a key is the one given back.
constexpr Wiersz kKlawisze[] = {
    {8, Qt::Key_Backspace},  {9, Qt::Key_Tab},        {13, Qt::Key_Return},    {13, Qt::Key_Enter},
    {16, Qt::Key_Shift},     {17, Qt::Key_Control},   {18, Qt::Key_Alt},       {27, Qt::Key_Escape},
    {32, Qt::Key_Space},     {33, Qt::Key_PageUp},    {34, Qt::Key_PageDown},  {35, Qt::Key_End},
    {36, Qt::Key_Home},      {37, Qt::Key_Left},      {38, Qt::Key_Up},        {39, Qt::Key_Right},
    {40, Qt::Key_Down},      {45, Qt::Key_Insert},    {46, Qt::Key_Delete},    {112, Qt::Key_F1},
    {113, Qt::Key_F2},       {114, Qt::Key_F3},       {115, Qt::Key_F4},       {116, Qt::Key_F5},
    {117, Qt::Key_F6},       {118, Qt::Key_F7},       {119, Qt::Key_F8},       {120, Qt::Key_F9},
    {121, Qt::Key_F10},      {122, Qt::Key_F11},      {123, Qt::Key_F12},      {160, Qt::Key_Shift},
    {161, Qt::Key_Shift},    {162, Qt::Key_Control},  {163, Qt::Key_Control},  {164, Qt::Key_Alt},
    {165, Qt::Key_Alt},      {192, Qt::Key_QuoteLeft},
};

}  // namespace

// Several codes share a Qt key: Qt::Key_Shift gives 16, never 160 or 161; an unlisted key gives 0.
int KodKlawisza(int qtKey) {
    for (const Wiersz& w : kKlawisze)
        if (w.klawisz == qtKey) return w.kod;
    return 0;
}

int KlawiszQt(int kod) {
    for (const Wiersz& w : kKlawisze)
        if (w.kod == kod) return w.klawisz;
    return 0;
}
