#pragma once
// The injector corrections window's arithmetic: which correction rows the cylinder count
// enables, and where the two groups and the sequence grid go.

struct TProstokat {
    int left = 0, top = 0, width = 0, height = 0;
};

struct TUkladKorekcji {
    int szerokosc = 0, wysokosc = 0;  // client area
    int grupa1Left = 0, grupa2Left = 0;
    int sekwencjaLeft = 0, sekwencjaTop = 0;
};

// Row k (1 to 8) is enabled for cylinder count n (its integer part).
bool WierszKorekcjiAktywny(int k, double n);

// g1 the correction group, g2Szerokosc the bank group's width, banki whether the bank group is
// there (parameter 2011), sekwencja the grid where it is offered (generation 11).
TUkladKorekcji UkladKorekcji(const TProstokat& g1, int g2Szerokosc, bool banki, const TProstokat* sekwencja,
                             bool sekwencjaWidoczna);
