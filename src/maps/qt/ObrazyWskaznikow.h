#pragma once
// The pictures of the map chart's four editing-mode indicators, which tell the user what the
// keys act on in the 3D view. Painted rather than loaded, so that they stay sharp at every
// size the frame gives them.

#include <QPixmap>

enum class TWskaznikTrybu {
    Obrot,                     // the keys and the right mouse button turn the view
    EdycjaKrzywej,             // the keys edit the multiplier curve
    EdycjaPowierzchni,         // the keys change the selected cells of the surface only
    EdycjaPowierzchniRozlana,  // the keys change the selected cells and spread into their neighbours
};

// A square picture of side `bok` pixels.
QPixmap ObrazWskaznika(TWskaznikTrybu tryb, int bok);
