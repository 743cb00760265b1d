// The plot explorer on a host of its own, without the window: what it takes
// over on the host's widget and gives back, the status line and the
// description it writes, and zoom, pan and "Ansicht zurücksetzen" written
// into the host's fields with one redraw each.
#include "explore/plot_explorer.h"

#include "formula/decimal_separator.h"
#include "view/view_mapping.h"
#include "view/view_text.h"
#include "widgets/spin_edit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace plotwerk;

namespace {

// Six fields holding -10 to 10 with steps of 1, a widget of 400 × 300
// device pixels at ratio 1, and a count of what the explorer asked for.
class Host : public ExploreHost {
public:
    // The window is the parent of the fields and the plot widget and deletes them with itself; the
    // raw pointers in Fields and Box own nothing.
    Host()
    {
        // The order is the one CurrentPlotSettings reads: minimum and maximum of X, the same of Y,
        // then the two steps.
        const char* texts[] = {"-10", "10", "-10", "10", "1", "1"};
        for (std::size_t i = 0; i < Fields.size(); ++i) {
            Fields[i] = new SpinEdit(&Window);
            Fields[i]->SetText(QString::fromLatin1(texts[i]));
        }
        Box = new QWidget(&Window);
        // The widget gets the size PlotPixels reports; at ratio 1 a mouse position and a device
        // pixel are then the same number.
        Box->resize(Pixels);
    }

    std::array<SpinEdit*, 6> ViewFields() const override { return Fields; }
    QWidget* PlotWidget() const override { return Box; }
    void SetOverlay(std::function<void(QPainter&)> overlay) override
    {
        Overlay = std::move(overlay);
    }
    QSize PlotPixels() const override { return Pixels; }
    double PixelRatio() const override { return 1; }
    PlotSettings CurrentPlotSettings() const override
    {
        PlotSettings s;
        // The term goes into the middle of the three slots, which is why the trace text is
        // expected to start with f2. While Term is empty there is no curve to trace.
        s.Terms = {"", Term, ""};
        s.MinX = Fields[0]->Value();
        s.MaxX = Fields[1]->Value();
        s.MinY = Fields[2]->Value();
        s.MaxY = Fields[3]->Value();
        s.StepX = Fields[4]->Value();
        s.StepY = Fields[5]->Value();
        return s;
    }
    void RedrawPlot() override
    {
        ++Redraws;
        if (FailRedraw)
            throw std::runtime_error("redraw failed");
    }
    QString DescribePlot() const override { return QStringLiteral("the plot"); }
    void ReportError(std::exception_ptr) override { ++Errors; }

    QWidget Window;
    std::array<SpinEdit*, 6> Fields{};
    QWidget* Box = nullptr;
    QSize Pixels{400, 300};
    std::string Term;
    std::function<void(QPainter&)> Overlay;
    int Redraws = 0;
    int Errors = 0;
    bool FailRedraw = false;
};

QStringList Texts(const Host& host)
{
    QStringList texts;
    for (const SpinEdit* field : host.Fields)
        texts << field->Text();
    return texts;
}

// Sends the event straight to the widget and returns once it is handled, without moving the real
// pointer. No button is down, so this is hovering and not a drag.
void Move(QWidget* box, QPointF at)
{
    QMouseEvent event(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

} // namespace

class TstExplorer : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row; the expected -12,5 and the comma given to
    // PointerText depend on it.
    void init() { SetDecimalSeparator(','); }
    void takesOverTheWidgetAndGivesItBack();
    void hoverAndKeyTraceThroughTheHost();
    void keysWriteTheFields_data();
    void keysWriteTheFields();
    void resetAndTypedRange();
    void redrawErrorGoesToTheHost();
};

void TstExplorer::takesOverTheWidgetAndGivesItBack()
{
    Host host;
    auto explorer = std::make_unique<PlotExplorer>(host, &host.Window);
    QVERIFY(host.Overlay);
    QCOMPARE(host.Box->focusPolicy(), Qt::StrongFocus);
    QVERIFY(host.Box->hasMouseTracking());
    QCOMPARE(explorer->Status()->objectName(), QString("ViewStatus"));
    QCOMPARE(explorer->ViewMenu()->objectName(), QString("Ansicht1"));
    QCOMPARE(explorer->ViewMenu()->title().remove(u'&'), QString("Ansicht"));
    QCOMPARE(explorer->ZoomInAction()->objectName(), QString("Vergroessern1"));
    QCOMPARE(explorer->ZoomOutAction()->objectName(), QString("Verkleinern1"));
    QCOMPARE(explorer->ResetAction()->objectName(), QString("AnsichtZuruecksetzen1"));
    explorer.reset();
    QVERIFY(!host.Overlay);
    QCOMPARE(host.Redraws, 0);
}

void TstExplorer::hoverAndKeyTraceThroughTheHost()
{
    Host host;
    PlotExplorer explorer(host, &host.Window);
    const ViewGeometry view = ViewGeometry::Of(host.CurrentPlotSettings(), 400, 300);
    // The middle of a pixel: column 120 and row 77 are expected, so the fraction is cut off and
    // not rounded up.
    Move(host.Box, QPointF(120.5, 77.5));
    QCOMPARE(explorer.Status()->text(), QString::fromStdString(PointerText(view, 120, 77, ',')));
    QVERIFY(!explorer.Trace());

    // The keys trace the host's curve from the pointer's column, and a
    // screen reader hears each value.
    host.Term = "x^2";
    // The first key press starts the trace at the pointer's column, 120, without a step to 121.
    QTest::keyClick(host.Box, Qt::Key_Right);
    QVERIFY(explorer.Trace());
    QCOMPARE(explorer.Trace()->Position.Column, 120);
    QVERIFY(explorer.Status()->text().startsWith("f2("));
    QCOMPARE(host.Box->accessibleDescription(), explorer.Status()->text());
    // Escape ends the trace: the status line becomes empty and the description falls back to the
    // host's DescribePlot.
    QTest::keyClick(host.Box, Qt::Key_Escape);
    QVERIFY(!explorer.Trace());
    QCOMPARE(explorer.Status()->text(), QString());
    QCOMPARE(host.Box->accessibleDescription(), QString("the plot"));
}

void TstExplorer::keysWriteTheFields_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("fields");
    // Zooming scales both ranges about their middle: in takes the width from 20 to 16, factor 0.8,
    // and out, in the next row, to 25, factor 1.25. The steps stay 1.
    QTest::newRow("+") << int(Qt::Key_Plus) << int(Qt::NoModifier)
                       << QStringList{"-8", "8", "-8", "8", "1", "1"};
    QTest::newRow("-") << int(Qt::Key_Minus) << int(Qt::NoModifier)
                       << QStringList{"-12,5", "12,5", "-12,5", "12,5", "1", "1"};
    // Panning shifts by 2, a tenth of the width of 20. Right raises both X limits, Down lowers
    // both Y limits, and the widths stay.
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier)
                                << QStringList{"-8", "12", "-10", "10", "1", "1"};
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier)
                               << QStringList{"-10", "10", "-12", "8", "1", "1"};
}

void TstExplorer::keysWriteTheFields()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, fields);
    Host host;
    PlotExplorer explorer(host, &host.Window);
    QSignalSpy started(&explorer, &PlotExplorer::ViewGestureStarted);
    QSignalSpy finished(&explorer, &PlotExplorer::ViewGestureFinished);
    QTest::keyClick(host.Box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Polls while the event loop runs, so the fields may be written after keyClick has returned.
    // The counts are compared once the fields match.
    QTRY_COMPARE(Texts(host), fields);
    QCOMPARE(host.Redraws, 1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(explorer.ResetAction()->isEnabled());
}

void TstExplorer::resetAndTypedRange()
{
    Host host;
    PlotExplorer explorer(host, &host.Window);
    const QStringList typed = Texts(host);
    QVERIFY(!explorer.ResetAction()->isEnabled());
    explorer.ZoomInAction()->trigger();
    QTRY_COMPARE(host.Redraws, 1);
    QVERIFY(Texts(host) != typed);
    // Reset is checked without waiting: the old texts and the second redraw must be there when
    // trigger returns, unlike the zoom above, which is given time.
    explorer.ResetAction()->trigger();
    QCOMPARE(Texts(host), typed);
    QCOMPARE(host.Redraws, 2);
    QVERIFY(!explorer.ResetAction()->isEnabled());

    // A range written by anyone but the explorer is the new way back.
    explorer.ZoomOutAction()->trigger();
    QTRY_COMPARE(host.Redraws, 3);
    QVERIFY(explorer.ResetAction()->isEnabled());
    // One changed field is enough to drop the range the explorer would have gone back to, and the
    // action must be disabled by the time SetText returns.
    host.Fields[0]->SetText("-3");
    QVERIFY(!explorer.ResetAction()->isEnabled());
}

void TstExplorer::redrawErrorGoesToTheHost()
{
    Host host;
    PlotExplorer explorer(host, &host.Window);
    host.FailRedraw = true;
    QTest::keyClick(host.Box, Qt::Key_Plus);
    QTRY_COMPARE(host.Errors, 1);
    // The new minimum stays in the field although the redraw threw; the zoom is not rolled back.
    QCOMPARE(host.Fields[0]->Text(), QString("-8"));
}

QTEST_MAIN(TstExplorer)
#include "tst_explorer.moc"
