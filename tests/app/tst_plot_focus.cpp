// The plot shows the keyboard focus, offscreen: with the focus a frame
// shows on the window's pixels over the plot, without it the plot as
// drawn; the bitmap that export, copy and print use never holds the frame.
#include "form_fixture.h"

#include <QLineEdit>
#include <QScrollArea>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// The paint box as the window shows it.
QImage Shown(QWidget* box) { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// How many pixels of the two pictures differ, and how many of those lie
// in the band of the given width along the picture's edges.
struct Difference {
    int all = 0;
    int nearEdge = 0;
};

Difference Compare(const QImage& a, const QImage& b, int band)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++d.all;
                d.nearEdge +=
                    x < band || y < band || x >= a.width() - band || y >= a.height() - band;
            }
    return d;
}

} // namespace

class TstPlotFocus : public QObject {
    Q_OBJECT
private slots:
    void frameShowsWithTheFocus_data();
    void frameShowsWithTheFocus();
    void frameAroundThePartShown();
};

void TstPlotFocus::frameShowsWithTheFocus_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::newRow("by the tab key") << Qt::TabFocusReason;
    QTest::newRow("by a click") << Qt::MouseFocusReason;
}

void TstPlotFocus::frameShowsWithTheFocus()
{
    QFETCH(Qt::FocusReason, reason);
    FormFixture f;
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Edit1->setFocus();
    FormFixture::Settle();
    const QImage bitmap = form.Bitmap().copy();
    const QImage without = Shown(form.PaintBox1);
    const std::size_t renders = f.renders.size();

    form.PaintBox1->setFocus(reason);
    QTRY_VERIFY(form.PaintBox1->hasFocus());
    FormFixture::Settle();
    const QImage with = Shown(form.PaintBox1);
    const Difference d = Compare(without, with, 4);
    // A frame: a line of pixels along all four edges, and nothing else.
    QVERIFY2(d.all > form.PaintBox1->width() + form.PaintBox1->height(),
             qPrintable(QString::number(d.all)));
    QCOMPARE(d.nearEdge, d.all);
    // On the screen only: the plot is not drawn anew, its bitmap holds no
    // frame.
    QCOMPARE(f.renders.size(), renders);
    QCOMPARE(form.Bitmap(), bitmap);

    form.Edit2->setFocus();
    FormFixture::Settle();
    QCOMPARE(Compare(without, Shown(form.PaintBox1), 4).all, 0);
    QCOMPARE(form.Bitmap(), bitmap);
}

// A diagram larger than the view: the frame goes around the part the view
// shows, where the user sees it.
void TstPlotFocus::frameAroundThePartShown()
{
    FormFixture f(QSize(400, 300));
    TMainForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.AutoSize->click(); // 150 mm x 150 mm: 566 x 566 pixels
    QTRY_COMPARE(form.Bitmap().size(), QSize(566, 566));
    QWidget* view = form.ScrollBox1->viewport();
    const auto shownPart = [&] {
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    form.Edit1->setFocus();
    FormFixture::Settle();
    const QImage without = shownPart();
    form.PaintBox1->setFocus(Qt::TabFocusReason);
    FormFixture::Settle();
    const QImage with = shownPart();
    const Difference d = Compare(without, with, 4);
    QVERIFY2(d.all > view->width() + view->height(), qPrintable(QString::number(d.all)));
    QCOMPARE(d.nearEdge, d.all);
}

PLOTWERK_APP_TEST_MAIN(TstPlotFocus)
#include "tst_plot_focus.moc"
