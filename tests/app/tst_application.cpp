// The application's catch-all: an error that leaves an event handler ends
// in one error box and the program goes on.
#include "app/plotwerk_application.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace plotwerk;

namespace {

class Failing : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error(message);
        return QObject::event(event);
    }
    std::string message;
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void errorLeavingAnEventHandlerShowsOneBox_data();
    void errorLeavingAnEventHandlerShowsOneBox();
};

void TestApplication::errorLeavingAnEventHandlerShowsOneBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full stop added") << "Floating point division by zero"
                                     << "Floating point division by zero.";
    QTest::newRow("kept") << "Schon fertig." << "Schon fertig.";
}

void TestApplication::errorLeavingAnEventHandlerShowsOneBox()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    auto* app = qobject_cast<PlotwerkApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    QCOMPARE(QApplication::applicationDisplayName(), QString("Plotwerk"));
    const int before = app->ErrorBoxCount();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    closer.start();
    Failing receiver;
    receiver.message = message.toStdString();
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&receiver, &event), false);
    QCOMPARE(app->ErrorBoxCount(), before + 1);
    QCOMPARE(title, QString("Plotwerk"));
    QCOMPARE(text, shown);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The program goes on: the same object handles the next event.
    QEvent next(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &next);
    QCOMPARE(app->ErrorBoxCount(), before + 2);
}

int main(int argc, char** argv)
{
    PlotwerkApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
