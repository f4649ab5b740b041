/*
 * Runs one recognition try on a given port from a one-shot timer tick, then sorts the recogniser's
 * verdict into found or not found. When something is found, OnPortFound fires and the port stays
 * open while this object drops its holder. When nothing is found, the port is closed and released.
 */
#include "link/PortAutoSearch.h"

#include <exception>
#include <string>
#include <utility>

#include "link/VirtualZorvCommPort.h"
#include "platform/ExceptionReport.h"
#include "link/LinkTimeouts.h"

TPortAutoSearch::TPortAutoSearch(TAInicjalizatorWersji* initializer) : initializer_(initializer) {
    timer_.SetInterval(timeouts::AutoSearchTriggerMs);
    timer_.SetEnabled(false);
    timer_.OnTimer = [this](platform::TObject*) { OnTimer(); };
}

TPortAutoSearch::~TPortAutoSearch() {
    // A fault of the late try cannot leave a destructor: it is shown like any fault of a tick.
    try {
        timer_.Check();
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
    } catch (...) {
        platform::ShowException("Unknown problem");
    }
}

void TPortAutoSearch::Start(std::shared_ptr<TVirtualZorvCommPort> port, std::string path) {
    // Resetting all three flags lets the same object run a new try on another port after an
    // earlier try has ended.
    aborted_ = found_ = finished_ = false;
    port_ = std::move(port);
    path_ = std::move(path);
    timer_.SetEnabled(true);
}

void TPortAutoSearch::Abort() {
    aborted_ = true;
    initializer_->PrzerwijRozpoznawanie();
    if (port_) {
        port_->Close();
        port_.reset();
    }
    if (timer_.GetEnabled()) timer_.SetEnabled(false);
}

void TPortAutoSearch::OnTimer() {
    // The enabled flag doubles as "armed": Abort or an earlier run has cleared it, so a late tick
    // does nothing.
    if (!timer_.GetEnabled()) return;
    timer_.SetEnabled(false);
    initializer_->UstawPlikJezyka(path_);
    // By value: an abort from the message loop during recognition lets go of our holder.
    std::shared_ptr<TVirtualZorvCommPort> port = port_;
    model_ = initializer_->RozpoznajSterownik(port);
    finished_ = true;
    // An abort or a port fault wins over any recognition result, so an interrupted try still
    // closes the port.
    if (initializer_->CzyPrzerwano() || initializer_->CzyBladPortu())
        OnNotFound();
    else if (initializer_->CzySterownikNowszy() || initializer_->CzyInneUrzadzenie() ||
             initializer_->CzyRozpoznano() || initializer_->CzyRozpoznanoBootloader())
        OnFound();
    else
        OnNotFound();
}

void TPortAutoSearch::OnFound() {
    found_ = true;
    OnPortFound(nullptr);
    port_.reset();
}

void TPortAutoSearch::OnNotFound() {
    found_ = false;
    if (port_) {
        port_->Close();
        port_.reset();
    }
}
