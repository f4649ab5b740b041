/*
 * Builds the about dialog in code: a framed grid with the title, a translated caption, the file
 * version, the address block and two clickable labels. Mouse releases on the clickable labels
 * reach this dialog's event filter, which calls the click handlers. Those handlers pass a URL to
 * OtworzAdres, which opens it through the desktop by default and can be replaced. SetVirtualZorv
 * has to run before translated text appears, because it initialises the source the caption reads
 * from and sets the window title.
 */
#include "shell/qt/FormAboutBox.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvLabel.h"
#include "platform/ProgramVersion.h"

namespace {

// Plain text keeps the caption from being read as markup. The installed filter, not a signal,
// turns a release on the label into a click, because QLabel has no clicked signal.
QLabel* KlikanaEtykieta(const char* tekst, QWidget* parent, QObject* filtr) {
    auto* label = new QLabel(QString::fromUtf8(tekst), parent);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet("color: #0000c0");
    label->installEventFilter(filtr);
    return label;
}

}  // namespace

TFormAboutBox::TFormAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName("FormAboutBox");
    OtworzAdres = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    source_ = new TQOVirtualZorvSource(this);

    auto* uklad = new QVBoxLayout(this);
    auto* mainPanel = new QFrame(this);
    mainPanel->setObjectName("MainPanel");
    mainPanel->setFrameShape(QFrame::StyledPanel);
    uklad->addWidget(mainPanel);
    auto* siatka = new QGridLayout(mainPanel);

    Label1 = new QLabel("Qo Gas", mainPanel);
    Label2 = new QLabel("- Halvora", mainPanel);
    for (QLabel* l : {Label1, Label2}) {
        QFont f = l->font();
        // Doubles the inherited point size, so 9 pt becomes 18 pt.
        f.setPointSize(f.pointSize() * 2);
        f.setBold(true);
        l->setFont(f);
    }
    QOZorvLabel1 = new TQOZorvLabel(mainPanel);
    QOZorvLabel1->setObjectName("QOZorvLabel1");
    QOZorvLabel1->SetVirtualZorvSource(source_);
    QOZorvLabel1->SetLang(&LangTranslator);
    QOZorvLabel1->SetCaptionTranslate("901");
    LabelExeVersion = new QLabel(QString::fromStdString(platform::GetFileVersion()), mainPanel);
    LabelExeVersion->setObjectName("LabelExeVersion");
    Label3 = new QLabel("Example Controls Ltd.\n1 Example Street\n00-000 Example City\ntel. +00 000 000 000",
                        mainPanel);
    Label3->setObjectName("Label3");
    Label3->setTextFormat(Qt::PlainText);
    LabelWWW = KlikanaEtykieta(kAdresWWW, mainPanel, this);
    LabelWWW->setObjectName("LabelWWW");
    Label7 = KlikanaEtykieta(kEmail, mainPanel, this);
    Label7->setObjectName("Label7");
    auto* bevel = new QFrame(mainPanel);
    bevel->setFrameShape(QFrame::HLine);

    siatka->addWidget(Label1, 0, 0);
    siatka->addWidget(Label2, 0, 1);
    siatka->addWidget(QOZorvLabel1, 1, 0);
    siatka->addWidget(LabelExeVersion, 1, 1);
    siatka->addWidget(bevel, 2, 0, 1, 2);
    siatka->addWidget(Label3, 3, 0, 1, 2);
    siatka->addWidget(LabelWWW, 4, 0, 1, 2);
    siatka->addWidget(Label7, 5, 0, 1, 2);
}

TFormAboutBox::~TFormAboutBox() = default;

void TFormAboutBox::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // The shared pointer keeps the model alive while source_ holds only its raw pointer, so the
    // model is stored before Initialize runs.
    model_ = std::move(model);
    source_->SetVirtualZorv(model_.get());
    source_->Initialize();
    setWindowTitle(QString::fromStdString(LangTranslator.Translate("900")));
}

std::string TFormAboutBox::GetAdresWWW() const { return LabelWWW->text().toStdString(); }

// Only the labels' own fixed captions are opened, each as an address of its kind.
void TFormAboutBox::LabelWWWClick() { OtworzAdres(QUrl(LabelWWW->text(), QUrl::StrictMode)); }

void TFormAboutBox::Label7Click() {
    QUrl adres;
    adres.setScheme("mailto");
    // The label text is set as the path of a mailto URL rather than parsed as a whole address, so
    // nothing in the text can change the scheme.
    adres.setPath(Label7->text());
    OtworzAdres(adres);
}

bool TFormAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts. The event is always passed on, so the label still
    // receives it.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == LabelWWW) LabelWWWClick();
        if (watched == Label7) Label7Click();
    }
    return QDialog::eventFilter(watched, event);
}
