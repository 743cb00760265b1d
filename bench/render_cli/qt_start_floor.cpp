// The least any Qt program does before it can draw a plot's text: start the
// GUI layer on the offscreen platform, find one font and draw one digit into
// an image. bench/compare-gnuplot.sh times it beside plotwerk-render's start,
// as the floor that no rendering with the toolkit can go below.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("Liberation Mono"), 10));
    painter.drawText(2, 12, QStringLiteral("1"));
    return painter.end() ? 0 : 1;
}
