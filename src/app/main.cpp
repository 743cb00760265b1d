// Start-up of Plotwerk.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Plotwerk");
    QMessageBox::information(nullptr, "Plotwerk", "Das Hauptfenster ist noch nicht fertig.");
    return 0;
}
