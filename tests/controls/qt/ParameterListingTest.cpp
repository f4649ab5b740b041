// The parameter listing button: lines and colours in the box, the order, the error box.
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "controls/qt/QOVirtualZorvInfo.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "core/VZPar_template1ByteParam.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/RecordingPacket.h"

namespace {
// The box's lines, each with the colour of its text ("-" for an empty line).
QStringList Linie(const QTextEdit& box) {
    // Each entry joins a block's text and its colour with a space, so an empty block appears as "
    // -".
    QStringList lines;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
        // An empty block has no fragment whose format could be read, so the colour test below
        // checks the text first.
        const auto fragments = b.begin();
        const QString colour =
            b.text().isEmpty() ? "-" : fragments.fragment().charFormat().foreground().color().name();
        lines << b.text() + " " + colour;
    }
    return lines;
}
}  // namespace

class ParameterListingTest : public QObject {
    Q_OBJECT

    testsupport::RecordingPacket packet_;
    // Both parameters record into the same packet_ and take values from 0 to 255.
    TVZPar_template1ByteParam version_{&packet_, 0, 255, 1};
    TVZPar_template1ByteParam other_{&packet_, 0, 255, 1};
    testsupport::FakeModel model_;

private slots:
    void initTestCase() {
        version_.SetValue(11);
        other_.SetValue(2);
        model_.Put(178, &version_);
        model_.Put(40, &other_);
        // Slot 178 is registered as N and slot 40 is only pre-registered as Z; the expected lines
        // show the pre-registered one in red (#ff0000) with a "(PreRegistred)" tag, and the other
        // in black.
        model_.slotInfo[178] = {pbiRegistered, "N", true};
        model_.slotInfo[40] = {pbiPreRegistered, "Z", false};
    }

    void listsTwiceApartThenByName() {
        QWidget form;
        TQOVirtualZorvSource source(&form);
        source.SetVirtualZorv(&model_);
        QTextEdit box;
        TQOVirtualZorvInfo info(&form);
        info.SetVirtualZorvSource(&source);
        info.SetOutput(&box);
        info.click();
        // Without clearing, the second click appends a second listing; each listing starts with an
        // empty line and orders by slot number, so 40 comes before 178.
        info.click();
        QCOMPARE(Linie(box), (QStringList{" -", "40 (PreRegistred): \tZ = 2 #ff0000", "178: \tN = 11 #000000", " -",
                                          "40 (PreRegistred): \tZ = 2 #ff0000", "178: \tN = 11 #000000"}));

        info.vzClearMemoAtStart = true;
        // With clearing on, one right click switches to ordering by name, so N (178) comes before
        // Z (40); a second right click switches back to number order.
        QTest::mouseClick(&info, Qt::RightButton);
        info.click();
        QCOMPARE(Linie(box), (QStringList{"178: \tN = 11 #000000", "40 (PreRegistred): \tZ = 2 #ff0000"}));
        QTest::mouseClick(&info, Qt::RightButton);
        info.click();
        QCOMPARE(Linie(box).first(), QString("40 (PreRegistred): \tZ = 2 #ff0000"));
    }

    void withoutModelOrSource() {
        testsupport::ScopedRecordingDialog dialog;
        QTextEdit box;
        box.setPlainText("kept");
        auto* source = new TQOVirtualZorvSource();
        TQOVirtualZorvInfo info;
        info.SetVirtualZorvSource(source);
        info.SetOutput(&box);
        // The source has no model, so the click shows one dialog and leaves the box's text as it
        // was.
        info.click();
        QCOMPARE(dialog.Shown().size(), size_t(1));
        QCOMPARE(box.toPlainText(), QString("kept"));

        delete source;  // a source gone: the click does nothing
        info.click();
        QCOMPARE(dialog.Shown().size(), size_t(1));
        QCOMPARE(box.toPlainText(), QString("kept"));
    }
};

QTEST_MAIN(ParameterListingTest)
#include "ParameterListingTest.moc"
