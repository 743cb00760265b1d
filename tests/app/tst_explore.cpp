// Exploring the plot in the window, offscreen: the status bar under the
// pointer, the trace and its keys, zoom and pan by wheel, drag, keys and the
// menu "Ansicht", one redraw per change, and the bitmap untouched by the
// trace's ring.
#include "form_fixture.h"

#include "document_window/undo_wiring.h"
#include "formula/decimal_separator.h"
#include "view/curve_trace.h"
#include "widgets/spin_edit.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Device pixels per logical pixel. Mouse events carry logical points while ViewGeometry counts
// device pixels, so the tests multiply or divide by this when they pass between the two.
double Ratio(const TMainForm& form) { return form.PixelRatio(); }

QString Status(const TMainForm& form) { return form.Explorer->Status()->text(); }

// The buttons argument is the state after the event, as Qt reports it: a press already holds the
// left button, a release holds none. sendEvent returns after the handlers have run, so callers can
// check at once whatever these do directly.
void Button(QWidget* box, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

// Angles are in eighths of a degree, so 120 is one notch of an ordinary wheel. The pixel delta
// stays empty, which leaves the angle as the sole measure of the turn.
void Wheel(QWidget* box, QPointF at, int angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &event);
}

// The logical point at the middle of a device pixel.
QPointF PixelMiddle(const TMainForm& form, int column, int row)
{
    // The half keeps the point off the border between two pixels, where rounding could pick the
    // neighbour. At a ratio of 2, column 120 becomes 60.25, and 60.25 * 2 = 120.5 still lies in
    // column 120.
    return QPointF((column + 0.5) / Ratio(form), (row + 0.5) / Ratio(form));
}

// Puts the term into field 0, 1 or 2 and empties the other two, so that no second curve is there
// to snap to. An empty term leaves no curve at all.
void OnlyTerm(TMainForm& form, int field, const QString& term)
{
    QLineEdit* edits[] = {form.Edit1, form.Edit2, form.Edit3};
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(i == field ? term : QString());
}

} // namespace

class TstExplore : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. The separator is set outside the form, so
    // it is put back to the comma that the expected texts are written with.
    void init() { SetDecimalSeparator(','); }
    void hoverShowsCoordinatesAndLeaveClears();
    void traceSnapsWithinFivePixels();
    void traceKeys();
    void ringStaysOffTheBitmap();
    void ctrlWheelZoomsAroundThePointer_data();
    void ctrlWheelZoomsAroundThePointer();
    void burstOfNotchesIsOneRedraw();
    void dragPansByTheDraggedDistance();
    void gestureIsOneUndoStep();
    void pinchZoomsAroundItsCentre();
    void keysZoomAndPan();
    void menuAndReset();
    void stepsFollowTheZoom();
    void diagramInTheTabOrder();
};

void TstExplore::hoverShowsCoordinatesAndLeaveClears()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // Without a curve the pointer cannot start a trace, so the status bar has to show plain
    // coordinates.
    OnlyTerm(form, 0, "");
    const QPointF at = PixelMiddle(form, 120, 77);
    Move(form.PaintBox1, at);
    const std::string expected = PointerText(Geometry(form), 120, 77, ',');
    QCOMPARE(Status(form), QString::fromStdString(expected));
    // The x shown lies within a logical pixel of the pointer's place.
    const QString shownX = Status(form).section("   ", 0, 0).mid(4).replace(',', '.');
    // The x range is 20 wide, from -10 to 10, so this is how far x moves per logical pixel. The
    // check below works from the pointer's place alone and so does not depend on PointerText.
    const double logicalPixel = 20.0 / form.PaintBox1->width();
    QVERIFY(std::fabs(shownX.toDouble() - (-10 + at.x() * logicalPixel)) <= logicalPixel);
    QVERIFY(Status(form).contains("   y = "));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.PaintBox1, &leave);
    QCOMPARE(Status(form), QString());
}

void TstExplore::traceSnapsWithinFivePixels()
{
    FormFixture f;
    TMainForm& form = *f.form;
    OnlyTerm(form, 1, "x^2");
    const ViewGeometry view = Geometry(form);
    // Five eighths of the width is x = -10 + 20 * 5/8 = 2.5, where x^2 is 6.25: well inside the y
    // range, with room for the pointer above and below the curve.
    const int column = view.Width * 5 / 8;
    const double x = view.ColumnX(column);
    const int row = view.RowOf(x * x);
    Move(form.PaintBox1, PixelMiddle(form, column, row - 5));
    // The value is the curve's at the x shown.
    const QString shownX = QString::fromStdString(PixelValueText(x, view.PixelWidth(), ','));
    // The value has to belong to the rounded x on show, not to the column's exact x: if 2,5 is
    // shown, the reader expects 6.25. So the expected value is squared from the text read back.
    const double read = QString(shownX).replace(',', '.').toDouble();
    QCOMPARE(Status(form), QString("f2(%1) = %2")
                               .arg(shownX)
                               .arg(QString::fromStdString(SignificantText(read * read, 10, ','))));
    QVERIFY(form.Explorer->Trace());
    // One device pixel beyond the reach. The curve is steep here and its nearest point lies closer
    // than six pixels, so the test expects the distance to be counted along the column.
    Move(form.PaintBox1, PixelMiddle(form, column, row + 6));
    QVERIFY(Status(form).startsWith("x = "));
    QVERIFY(!form.Explorer->Trace());
}

void TstExplore::traceKeys()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.Edit1->setText("x");
    form.Edit2->setText("ln(-x)");
    form.Edit3->setText("");
    // With x from -1 to 1, ln(-x) has values in the left half and none in the right, so one walk
    // along the curves meets both cases.
    form.minx->SetText("-1");
    form.MaxX->SetText("1");
    f.Settle();
    const ViewGeometry view = Geometry(form);
    form.PaintBox1->setFocus();
    QTest::keyClick(form.PaintBox1, Qt::Key_Right);
    // Starts on the first curve at the middle column.
    const CurveTrace trace(form.CurrentPlotSettings(), view.Width, view.Height);
    // The expected text comes from a second CurveTrace on the same settings and size. The test
    // therefore checks which curve and column the keys reach, and not the curve's values.
    const auto textAt = [&](int term, int column) {
        return QString::fromStdString(TraceText(view, trace.At(term, column), ','));
    };
    const int middle = view.Width / 2;
    // The first key press places the trace without stepping: Right gives the middle column here,
    // and the next Right gives middle + 1.
    QCOMPARE(Status(form), textAt(0, middle));
    QCOMPARE(form.PaintBox1->accessibleDescription(), textAt(0, middle));
    QTest::keyClick(form.PaintBox1, Qt::Key_Right);
    QCOMPARE(Status(form), textAt(0, middle + 1));
    // Two steps back from middle + 1 end at middle - 1, just left of 0, where the Shift step below
    // has to start.
    QTest::keyClick(form.PaintBox1, Qt::Key_Left);
    QTest::keyClick(form.PaintBox1, Qt::Key_Left);
    QCOMPARE(Status(form), textAt(0, middle - 1));
    // Up: the next curve; Down back.
    QTest::keyClick(form.PaintBox1, Qt::Key_Up);
    QCOMPARE(Status(form), textAt(1, middle - 1));
    QTest::keyClick(form.PaintBox1, Qt::Key_Down);
    QCOMPARE(Status(form), textAt(0, middle - 1));
    // Shift: to the next multiple of the x step of 1, from just left of 0.
    QTest::keyClick(form.PaintBox1, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Status(form), QString("f1(0) = 0"));
    // The next multiple after 0 is 1, the right end of the range, so the trace stops at the last
    // column.
    QTest::keyClick(form.PaintBox1, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Status(form), textAt(0, view.Width - 1)); // held at the edge
    // ln(-x) is undefined right of 0.
    QTest::keyClick(form.PaintBox1, Qt::Key_Up);
    QCOMPARE(Status(form), textAt(1, view.Width - 1));
    // An undefined place does not end the trace: the column is kept and the text says so in place
    // of a value.
    QVERIFY(Status(form).endsWith(" nicht definiert"));
    QCOMPARE(form.PaintBox1->accessibleDescription(), Status(form));
    QTest::keyClick(form.PaintBox1, Qt::Key_Escape);
    QCOMPARE(Status(form), QString());
    QVERIFY(!form.Explorer->Trace());
    // With the trace gone, the description lists the formulas again, beginning with the first.
    QVERIFY(form.PaintBox1->accessibleDescription().startsWith("y = x"));
}

void TstExplore::ringStaysOffTheBitmap()
{
    FormFixture f;
    TMainForm& form = *f.form;
    OnlyTerm(form, 0, "x");
    // A deep copy, so that later painting into the bitmap cannot change the picture it is compared
    // with. The bitmap is the plot itself; grab() gives the widget as painted, ring included.
    const QImage before = form.Bitmap().copy();
    const QImage shownBefore = form.PaintBox1->grab().toImage();
    const ViewGeometry view = Geometry(form);
    const int column = view.Width / 3;
    Move(form.PaintBox1, PixelMiddle(form, column, view.RowOf(view.ColumnX(column))));
    QVERIFY(form.Explorer->Trace());
    f.Settle();
    QCOMPARE(form.Bitmap(), before);
    const QImage shownTraced = form.PaintBox1->grab().toImage();
    QVERIFY(shownTraced != shownBefore);
    // Escape ends the trace and the leave event takes the pointer away, so nothing is left that
    // could draw a ring. The widget must then match its first picture pixel for pixel.
    QTest::keyClick(form.PaintBox1, Qt::Key_Escape);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.PaintBox1, &leave);
    f.Settle();
    QCOMPARE(form.PaintBox1->grab().toImage(), shownBefore);
}

void TstExplore::ctrlWheelZoomsAroundThePointer_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("factor");
    QTest::newRow("one notch in") << 120 << 1.25;
    QTest::newRow("one notch out") << -120 << 0.8;
    // The factor is 1.25^(angle / 120): 120 gives 1.25, -120 gives 1 / 1.25 = 0.8, and 30 gives
    // 1.25^0.25, about 1.06. Four fine steps thus equal one notch.
    QTest::newRow("a fine step") << 30 << std::pow(1.25, 0.25);
}

void TstExplore::ctrlWheelZoomsAroundThePointer()
{
    QFETCH(int, angle);
    QFETCH(double, factor);
    FormFixture f;
    TMainForm& form = *f.form;
    const ViewGeometry before = Geometry(form);
    const QPointF at(300.25, 111.5);
    const QPointF device = at * Ratio(form);
    const std::size_t renders = f.renders.size();
    Wheel(form.PaintBox1, at, angle, Qt::ControlModifier);
    QTRY_COMPARE(f.renders.size(), renders + 1);
    // The wait above ends as soon as the first redraw arrives. Settling and counting again catches
    // a second one that comes late.
    f.Settle();
    QCOMPARE(f.renders.size(), renders + 1);
    const ViewGeometry after = Geometry(form);
    // The range fields hold rounded numbers, so the point under the pointer may shift by up to a
    // pixel. The width is allowed two, since both of its ends are rounded.
    QVERIFY(std::fabs(after.XAt(device.x()) - before.XAt(device.x())) <= after.PixelWidth());
    QVERIFY(std::fabs(after.YAt(device.y()) - before.YAt(device.y())) <= after.PixelHeight());
    QVERIFY(std::fabs(double(after.MaxX - after.MinX) - 20 / factor) <= 2 * after.PixelWidth());
    QVERIFY(std::fabs(double(after.MaxY - after.MinY) - 20 / factor) <= 2 * after.PixelHeight());
    // The fields are short: no more than the digits a pixel needs.
    QVERIFY(form.minx->Text().size() <= 7);
    // The plain wheel keeps scrolling: the ranges stay.
    const QString minX = form.minx->Text();
    Wheel(form.PaintBox1, at, 120, Qt::NoModifier);
    f.Settle();
    QCOMPARE(form.minx->Text(), minX);
}

void TstExplore::burstOfNotchesIsOneRedraw()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QSignalSpy started(form.Explorer, &PlotExplorer::ViewGestureStarted);
    QSignalSpy finished(form.Explorer, &PlotExplorer::ViewGestureFinished);
    const std::size_t renders = f.renders.size();
    const QPointF centre(form.PaintBox1->width() / 2.0, form.PaintBox1->height() / 2.0);
    for (int i = 0; i < 4; ++i)
        Wheel(form.PaintBox1, centre, 120, Qt::ControlModifier);
    // A wheel has no release to mark its end, so the end of the gesture is waited for, unlike
    // after a drag.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(started.size(), 1);
    QCOMPARE(f.renders.size(), renders + 1);
    const ViewGeometry after = Geometry(form);
    // Merged notches still multiply: 1.25^4 is about 2.44, which leaves 20 / 2.44 = 8.19 of the
    // range.
    QVERIFY(std::fabs(double(after.MaxX - after.MinX) - 20 / std::pow(1.25, 4)) <=
            2 * after.PixelWidth());
}

void TstExplore::dragPansByTheDraggedDistance()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QSignalSpy started(form.Explorer, &PlotExplorer::ViewGestureStarted);
    QSignalSpy finished(form.Explorer, &PlotExplorer::ViewGestureFinished);
    const ViewGeometry before = Geometry(form);
    const std::size_t renders = f.renders.size();
    const QPointF from(200, 150);
    const QPointF to(260, 110);
    Button(form.PaintBox1, QEvent::MouseButtonPress, from);
    // Six moves of a sixth of the way each, the last one exactly at the target. The event loop
    // does not run between them, as when moves outpace the screen.
    for (int i = 1; i <= 6; ++i)
        Move(form.PaintBox1, from + (to - from) * i / 6, Qt::LeftButton);
    Button(form.PaintBox1, QEvent::MouseButtonRelease, to);
    // Checked without waiting: the release itself has to end the gesture and bring the ranges up
    // to date.
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    // Moves faster than the screen refreshes are merged into one redraw.
    QCOMPARE(f.renders.size(), renders + 1);
    const ViewGeometry after = Geometry(form);
    // The grabbed point is under the pointer again.
    const QPointF grabbed = from * Ratio(form);
    const QPointF now = to * Ratio(form);
    QVERIFY(std::fabs(after.XAt(now.x()) - before.XAt(grabbed.x())) <= after.PixelWidth());
    QVERIFY(std::fabs(after.YAt(now.y()) - before.YAt(grabbed.y())) <= after.PixelHeight());
    // The steps stay.
    QCOMPARE(form.stepx->Text(), QString("1,00"));
}

// A drag writes four range fields with their signals blocked: the undo
// history still gets it, as one step, and undoing it brings back the view
// and the clean state.
void TstExplore::gestureIsOneUndoStep()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // Counted after the fixture has set up the form, so that just the drag's step is measured.
    const std::size_t steps = form.History.StepCount();
    const QString minx = form.minx->Text(), maxy = form.MaxY->Text();
    Button(form.PaintBox1, QEvent::MouseButtonPress, QPointF(200, 150));
    for (int i = 1; i <= 4; ++i)
        Move(form.PaintBox1, QPointF(200 + 15 * i, 150 - 10 * i), Qt::LeftButton);
    Button(form.PaintBox1, QEvent::MouseButtonRelease, QPointF(260, 110));
    QVERIFY(form.minx->Text() != minx);
    QCOMPARE(form.History.StepCount(), steps + 1);
    QCOMPARE(form.Undo->UndoAction->text().remove(u'&'), QString("Rückgängig: Ansicht"));
    QVERIFY(form.History.Modified());
    form.Undo->UndoAction->trigger();
    // Compares the texts and not the numbers: undo has to bring back the fields exactly as they
    // were written.
    QCOMPARE(form.minx->Text(), minx);
    QCOMPARE(form.MaxY->Text(), maxy);
    QVERIFY(!form.History.Modified());
    form.Undo->RedoAction->trigger();
    QVERIFY(form.minx->Text() != minx);
}

void TstExplore::pinchZoomsAroundItsCentre()
{
    FormFixture f;
    TMainForm& form = *f.form;
    const ViewGeometry before = Geometry(form);
    const QPointF at(150.5, 90.25);
    // The value 0.5 is the change in scale, so the factor is 1 + 0.5 = 1.5 and the range shrinks
    // from 20 to about 13.3.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              at, at, form.PaintBox1->mapToGlobal(at), 0.5, QPointF());
    QApplication::sendEvent(form.PaintBox1, &pinch);
    QTRY_VERIFY(Geometry(form).MinX != before.MinX);
    const ViewGeometry after = Geometry(form);
    const QPointF device = at * Ratio(form);
    QVERIFY(std::fabs(after.XAt(device.x()) - before.XAt(device.x())) <= after.PixelWidth());
    QVERIFY(std::fabs(after.YAt(device.y()) - before.YAt(device.y())) <= after.PixelHeight());
    QVERIFY(std::fabs(double(after.MaxX - after.MinX) - 20 / 1.5) <= 2 * after.PixelWidth());
}

void TstExplore::keysZoomAndPan()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.PaintBox1->setFocus();
    // QTRY_COMPARE returns from the function it stands in when it fails. Inside this lambda that
    // is the lambda alone: the failure is recorded, but the test runs on to its next line.
    const auto wait = [&](const QString& minx) { QTRY_COMPARE(form.minx->Text(), minx); };
    // One key press zooms like one notch: 20 / 1.25 = 16, so -10 to 10 becomes -8 to 8. Minus
    // multiplies by 1.25 and gets back to 20.
    QTest::keyClick(form.PaintBox1, Qt::Key_Plus);
    wait("-8");
    QCOMPARE(form.MaxX->Text(), QString("8"));
    QTest::keyClick(form.PaintBox1, Qt::Key_Minus);
    wait("-10");
    QTest::keyClick(form.PaintBox1, Qt::Key_Plus, Qt::KeypadModifier);
    wait("-8");
    // Ctrl+Right: the range moves right by a tenth of it.
    QTest::keyClick(form.PaintBox1, Qt::Key_Right, Qt::ControlModifier);
    wait("-6,4");
    // A tenth of the 16 wide range is 1.6: -8 becomes -6.4 and 8 becomes 9.6. The zoom narrowed y
    // as well, so Ctrl+Up below gives the same numbers there.
    QCOMPARE(form.MaxX->Text(), QString("9,6"));
    QTest::keyClick(form.PaintBox1, Qt::Key_Up, Qt::ControlModifier);
    QTRY_COMPARE(form.MaxY->Text(), QString("9,6"));
    QCOMPARE(form.MinY->Text(), QString("-6,4"));
}

void TstExplore::menuAndReset()
{
    FormFixture f;
    TMainForm& form = *f.form;
    const QList<QAction*> menus = form.menuBar()->actions();
    const int view = menus.indexOf(form.Explorer->ViewMenu()->menuAction());
    QCOMPARE(menus.at(view)->text().remove(u'&'), QString("Ansicht"));
    QCOMPARE(menus.at(view + 1)->text().remove(u'&'), QString("Analyse"));
    QCOMPARE(menus.at(view + 2), form.Hilfe1->menuAction());
    QCOMPARE(form.Explorer->ZoomInAction()->text().remove(u'&'), QString("Vergrößern"));
    QCOMPARE(form.Explorer->ZoomInAction()->shortcut(), QKeySequence("Ctrl++"));
    QCOMPARE(form.Explorer->ZoomOutAction()->text().remove(u'&'), QString("Verkleinern"));
    QCOMPARE(form.Explorer->ZoomOutAction()->shortcut(), QKeySequence("Ctrl+-"));
    QCOMPARE(form.Explorer->ResetAction()->text().remove(u'&'), QString("Ansicht zurücksetzen"));
    QCOMPARE(form.Explorer->ResetAction()->shortcut(), QKeySequence("Ctrl+0"));
    QVERIFY(!form.Explorer->ResetAction()->isEnabled());

    // A typed range is the base for the reset. Zooming in makes its width 6 / 1.25 = 4.8, hence
    // -2,4.
    form.minx->SetText("-3");
    form.MaxX->SetText("3");
    f.Settle();
    form.Explorer->ZoomInAction()->trigger();
    QTRY_COMPARE(form.minx->Text(), QString("-2,4"));
    QVERIFY(form.Explorer->ResetAction()->isEnabled());
    // A pan on top of the zoom: one reset has to take back both, and with a single redraw.
    QTest::keyClick(form.PaintBox1, Qt::Key_Right, Qt::ControlModifier);
    QTRY_VERIFY(form.minx->Text() != "-2,4");
    const std::size_t renders = f.renders.size();
    form.Explorer->ResetAction()->trigger();
    QCOMPARE(form.minx->Text(), QString("-3"));
    QCOMPARE(form.MaxX->Text(), QString("3"));
    // The reset puts back the field's own text with its two decimals. A range written by a zoom
    // would read -10.
    QCOMPARE(form.MinY->Text(), QString("-10,00"));
    QCOMPARE(f.renders.size(), renders + 1);
    QVERIFY(!form.Explorer->ResetAction()->isEnabled());

    // A range typed after a zoom is what the next reset goes back to.
    form.Explorer->ZoomOutAction()->trigger();
    QTRY_VERIFY(form.minx->Text() != "-3");
    form.minx->SetText("-1");
    // Typing makes the new range the base at once, so there is nothing to go back to until the
    // next zoom.
    QVERIFY(!form.Explorer->ResetAction()->isEnabled());
    form.Explorer->ZoomOutAction()->trigger();
    QTRY_VERIFY(form.minx->Text() != "-1");
    form.Explorer->ResetAction()->trigger();
    QCOMPARE(form.minx->Text(), QString("-1"));
}

void TstExplore::stepsFollowTheZoom()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // Ten notches in: 20 / 1.25^10 is about 2.1, with a step of 1 two marks.
    for (int i = 0; i < 11; ++i)
        form.Explorer->ZoomInAction()->trigger();
    // Eleven zooms leave 20 / 1.25^11, about 1.7, of each range. A step of 0,2 puts some eight
    // marks on that.
    QTRY_COMPARE(form.stepx->Text(), QString("0,2"));
    QCOMPARE(form.stepy->Text(), QString("0,2"));
    // A pan never changes a step.
    QTest::keyClick(form.PaintBox1, Qt::Key_Left, Qt::ControlModifier);
    f.Settle();
    QCOMPARE(form.stepx->Text(), QString("0,2"));
}

void TstExplore::diagramInTheTabOrder()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // The next widget Tab goes to after the last swatch.
    QWidget* next = form.Shape4->nextInFocusChain();
    // Skips widgets that Tab passes over, being hidden or without tab focus. The focus chain is a
    // ring, so the walk ends back at the swatch if it finds no other widget.
    while (next != form.Shape4 && !(next->focusPolicy() & Qt::TabFocus && next->isVisible()))
        next = next->nextInFocusChain();
    QCOMPARE(next, static_cast<QWidget*>(form.PaintBox1));
    QCOMPARE(form.PaintBox1->accessibleName(), QString("Diagramm"));
    QVERIFY(form.PaintBox1->focusPolicy() & Qt::TabFocus);
}

// Widgets need a QApplication, which this macro creates before it runs the tests. The moc file is
// included after the class because Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(TstExplore)
#include "tst_explore.moc"
