#pragma once
// The offscreen application every widget test needs, made once.
#include <QApplication>
#include "support/AplikacjaOffscreen.h"

namespace viewstest {

inline void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_views_qt_tests"); }

}  // namespace viewstest
