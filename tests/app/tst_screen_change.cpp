// The screen view when the window moves to a screen of another device pixel
// ratio: it redraws once, at the new density. The offscreen platform is
// given two screens, of ratio 1 and 2, side by side.
#include "form_fixture.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

QScreen* ScreenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

void MoveTo(TMainForm& form, const char* screen)
{
    QScreen* target = ScreenNamed(screen);
    QVERIFY(target);
    form.windowHandle()->setScreen(target);
    FormFixture::Settle();
    QCOMPARE(form.screen(), target);
}

} // namespace

class TstScreenChange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fixedSizeRedrawsOnceAtTheNewRatio();
    void automaticSizeRedrawsOnceAtTheNewRatio();
    void sameDensityAnnouncedOnlyCopies();
};

void TstScreenChange::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(ScreenNamed("single")->devicePixelRatio(), 1.0);
    QCOMPARE(ScreenNamed("double")->devicePixelRatio(), 2.0);
}

void TstScreenChange::fixedSizeRedrawsOnceAtTheNewRatio()
{
    FormFixture f;
    TMainForm& form = *f.form;
    MoveTo(form, "single");
    form.AutoSize->click();
    f.Settle();
    QCOMPARE(form.Bitmap().size(), QSize(566, 566));
    f.renders.clear();
    MoveTo(form, "double");
    QCOMPARE(f.renders.size(), std::size_t(1));
    QCOMPARE(form.Bitmap().size(), QSize(1133, 1133));
    QCOMPARE(form.Bitmap().devicePixelRatio(), 2.0);
    QCOMPARE(form.PaintBox1->size(), QSize(567, 567));
    MoveTo(form, "single");
    QCOMPARE(f.renders.size(), std::size_t(2));
    QCOMPARE(form.Bitmap().size(), QSize(566, 566));
    QCOMPARE(form.Bitmap().devicePixelRatio(), 1.0);
}

void TstScreenChange::automaticSizeRedrawsOnceAtTheNewRatio()
{
    FormFixture f;
    TMainForm& form = *f.form;
    MoveTo(form, "single");
    f.SetScrollBoxSize(QSize(854, 428));
    QCOMPARE(form.Bitmap().size(), QSize(849, 423));
    f.renders.clear();
    MoveTo(form, "double");
    QCOMPARE(f.renders.size(), std::size_t(1));
    QCOMPARE(form.PaintBox1->size(), QSize(849, 423));
    QCOMPARE(form.Bitmap().size(), QSize(1698, 846));
}

void TstScreenChange::sameDensityAnnouncedOnlyCopies()
{
    // A screen announcing a new logical dpi gets the view repainted; with
    // the density as it was, that repaint copies the plot and renders none.
    FormFixture f;
    TMainForm& form = *f.form;
    MoveTo(form, "double");
    f.renders.clear();
    const int copies = form.CopyCount();
    emit form.screen()->logicalDotsPerInchChanged(form.screen()->logicalDotsPerInch());
    f.Settle();
    QVERIFY(form.CopyCount() > copies);
    QCOMPARE(f.renders.size(), std::size_t(0));
}

// Two screens for the offscreen platform, set before the application starts.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [
        {"name": "single", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1},
        {"name": "double", "x": 1920, "y": 0, "width": 3840, "height": 2160, "dpr": 2}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qunsetenv("QT_SCALE_FACTOR");
    plotwerk::PlotwerkApplication app(argc, argv);
    TstScreenChange test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_change.moc"
