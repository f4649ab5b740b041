/*
 * A push button that, when clicked, writes its source's parameter list into a text box, one
 * coloured line each; a right click toggles the order between number and name. With no source the
 * click does nothing; with no model or no box it shows an error instead.
 */
#include "controls/qt/QOVirtualZorvInfo.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "core/DialogBox.h"

TQOVirtualZorvInfo::TQOVirtualZorvInfo(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] { OnClickEvent(); });
}

void TQOVirtualZorvInfo::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        vzSortType = vzSortType == TListaParametrow::sortNumber ? TListaParametrow::sortName : TListaParametrow::sortNumber;
    QPushButton::mousePressEvent(event);
}

void TQOVirtualZorvInfo::OnClickEvent() {
    if (!zrodlo_) return;
    TAVirtualZorv* model = zrodlo_->GetVirtualZorv();
    if (!model || !output_) {
        GetDialogBox()->Show(TDialogBox::mkError,
                             "Problem z portem COM. Sprawdz czy inna aplikacja nie uzywa tego portu COM.", platform::MB_OK);
        return;
    }
    QTextCursor cursor(output_->document());
    cursor.movePosition(QTextCursor::End);
    // The box's first line is its one empty block; every later line opens a block of its own.
    bool pierwsza = output_->document()->isEmpty();
    const auto dodaj = [&](const std::string& text, unsigned color) {
        if (!pierwsza) cursor.insertBlock();
        pierwsza = false;
        QTextCharFormat format;
        format.setForeground(KolorQt(color));
        cursor.insertText(JakoTekst(text), format);
    };
    if (vzClearMemoAtStart) {
        output_->clear();
        // A new cursor on the cleared document, and pierwsza set again, so the first line goes
        // into the one empty block.
        cursor = QTextCursor(output_->document());
        pierwsza = true;
    } else {
        // Without clearing, an empty line goes first and parts this listing from the one before.
        dodaj("", 0);
    }
    for (const auto& linia : TListaParametrow::Linie(TListaParametrow::Zbierz(*model, vzSortType), TakenParamColor))
        dodaj(linia.tekst, linia.kolor);
}
