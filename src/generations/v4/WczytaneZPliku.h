#pragma once
// The parameters a settings file gave raw bytes. Raw bytes pass no setter, so a value beyond
// what this controller takes would go to it as it is with the next settings write: such a value
// is held to its parameter's range. Not so, on a connected controller, an image the file left as
// the controller's settings read gave it: the controller holds it already (a file saved from it
// and loaded back), and writing anything else would change what nobody touched. Off settings
// keep their off code.

#include <vector>

class TVirtualZorvScalarParam;

// A parameter whose values are a view of what its image stands for (a switch over a
// percentage) gives the hold those values, and takes a held one back into its image.
class TWartosciObrazu {
public:
    virtual double WartoscObrazu(unsigned index) = 0;
    // Limited to the range, as the setters do; sends as they do.
    virtual void UstawWartoscObrazu(unsigned index, double value) = 0;

protected:
    ~TWartosciObrazu() = default;
};

class TWczytaneZPliku {
public:
    // `zeSterownika`: the images before the file's bytes are the connected controller's.
    explicit TWczytaneZPliku(bool zeSterownika) : zeSterownika_(zeSterownika) {}

    // Before the file's bytes go in; a parameter given again keeps its first image.
    void Dodaj(TVirtualZorvScalarParam* parametr);
    // Decodes each one; where the file changed the image, holds its values to the range,
    // without sending.
    void TrzymajWZakresie();

private:
    struct Wczytany {
        TVirtualZorvScalarParam* parametr;
        std::vector<unsigned char> bajty, bity;
    };
    bool zeSterownika_;
    std::vector<Wczytany> wczytane_;
};
