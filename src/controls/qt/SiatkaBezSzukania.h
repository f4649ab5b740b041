#pragma once
// A grid of the program's windows: what is typed in it searches for nothing. Qt's item views
// move the current cell to the next one whose text begins with the typed characters, and
// select it in place of what was selected; the program's grids take keys only through their
// own handlers, so their current cell and selection stay where the user put them. Everything
// else (arrows, Space, Enter, the handlers' keys) goes on as in the view it is made from.

#include <QAbstractItemView>
#include <QString>
#include <type_traits>

template <class Widok>
class TSiatkaBezSzukania : public Widok {
    static_assert(std::is_base_of_v<QAbstractItemView, Widok>);

public:
    using Widok::Widok;

    void keyboardSearch(const QString&) override {}
};
