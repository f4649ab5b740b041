#pragma once
// A button that lists every parameter slot of the source's model into a text box, for people
// who lay out forms; a right click switches the order between number and name for the next
// listing. A source or box destroyed meanwhile is never touched.

#include <QPointer>
#include <QPushButton>

#include "controls/ListaParametrow.h"

class QTextEdit;
class TQOVirtualZorvSource;

class TQOVirtualZorvInfo : public QPushButton {
public:
    explicit TQOVirtualZorvInfo(QWidget* parent = nullptr);

    void SetOutput(QTextEdit* output) { output_ = output; }
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { zrodlo_ = source; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return zrodlo_; }

    // The listing; without a model or a box, the error box and nothing else.
    void OnClickEvent();

    bool vzClearMemoAtStart = false;
    TListaParametrow::ESortType vzSortType = TListaParametrow::sortNumber;
    unsigned TakenParamColor = 255;  // 0x00BBGGRR: the lines of parameters nothing has looked up

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QTextEdit> output_;
    QPointer<TQOVirtualZorvSource> zrodlo_;
};
