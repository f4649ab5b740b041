#include "controls/qt/PostojListy.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QObject>

namespace {

class TPostojListy : public QObject {
public:
    explicit TPostojListy(QAbstractItemView* widok) : QObject(widok), widok_(widok), polityka_(widok->focusPolicy()) {
        QAbstractItemModel* model = widok->model();
        // Judged once the change is over: a list is filled row by row, and a view being destroyed
        // empties its model from inside its destructor, when only this object is still whole (the
        // call then goes with it).
        auto odswiez = [this] {
            if (zaplanowane_) return;
            zaplanowane_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    zaplanowane_ = false;
                    Odswiez();
                },
                Qt::QueuedConnection);
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, odswiez);
        connect(model, &QAbstractItemModel::rowsRemoved, this, odswiez);
        connect(model, &QAbstractItemModel::columnsInserted, this, odswiez);
        connect(model, &QAbstractItemModel::columnsRemoved, this, odswiez);
        connect(model, &QAbstractItemModel::modelReset, this, odswiez);
        connect(model, &QAbstractItemModel::layoutChanged, this, odswiez);
        connect(model, &QAbstractItemModel::dataChanged, this, odswiez);
        Odswiez();
    }

private:
    // Stops at the first word, so a filled list costs one look; only a list of empty rows is
    // read through.
    bool CosJest() const {
        const QAbstractItemModel* model = widok_->model();
        const int wiersze = model->rowCount();
        const int kolumny = model->columnCount();
        for (int w = 0; w < wiersze; ++w)
            for (int k = 0; k < kolumny; ++k)
                if (!model->data(model->index(w, k)).toString().isEmpty()) return true;
        return false;
    }

    void Odswiez() {
        const bool postoj = CosJest();
        widok_->setFocusPolicy(postoj ? polityka_ : Qt::NoFocus);
        if (postoj) return;
        QWidget* okno = widok_->window();
        if (!widok_->hasFocus() && okno->focusWidget() != widok_) {
            // A hidden page of a stack remembers its last focused child and gives it the keyboard
            // when it shows again, whatever its policy: it forgets the emptied list.
            for (QWidget* w = widok_->parentWidget(); w; w = w->parentWidget())
                if (w->focusWidget() == widok_) {
                    widok_->clearFocus();
                    break;
                }
            return;
        }
        for (QWidget* w = widok_->nextInFocusChain(); w && w != widok_; w = w->nextInFocusChain())
            if (w->window() == okno && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(okno)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        widok_->clearFocus();
    }

    QAbstractItemView* widok_;
    Qt::FocusPolicy polityka_;
    bool zaplanowane_ = false;
};

}  // namespace

void PostojTylkoZTrescia(QAbstractItemView* widok) { new TPostojListy(widok); }
