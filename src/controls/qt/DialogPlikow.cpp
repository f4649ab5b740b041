/*
 * Puts a proxy between a file dialog and its file model that rewrites only the size and time
 * columns as displayed text.
 */
#include "controls/qt/DialogPlikow.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The columns of Qt's file model.
constexpr int kKolumnaRozmiaru = 1;
constexpr int kKolumnaCzasu = 3;

class TKolumnyPlikow : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* pliki = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Roles other than display, or a model that is not a file model, pass through unchanged.
        if (role != Qt::DisplayRole || !pliki || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex plik = mapToSource(index);
        if (index.column() == kKolumnaRozmiaru)
            return pliki->isDir(plik) ? QString() : QLocale().formattedDataSize(pliki->size(plik));
        if (index.column() == kKolumnaCzasu) return QLocale().toString(pliki->lastModified(plik), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

// The dialog owns the proxy as its parent and deletes it with itself.
void PrzygotujDialogPlikow(QFileDialog& dialog) { dialog.setProxyModel(new TKolumnyPlikow(&dialog)); }
