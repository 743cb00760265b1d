// Start-up of Plotwerk: the application, the program's window with its
// recovery files and hidden about box (program_window.h), the window's
// session (recovery, a file from the command line), then the message loop
// until the main window closes. A clean end removes the recovery file; a
// crash or kill leaves it for the next start.
#include "app/plotwerk_application.h"
#include "app/program_window.h"
#include "document_window/session_start.h"

int main(int argc, char* argv[])
{
    plotwerk::PlotwerkApplication app(argc, argv);
    plotwerk::UseLocaleDecimalSeparator();
    plotwerk::ProgramWindow program(plotwerk::DefaultRecoveryFolder());
    plotwerk::StartSession(*program.MainForm.Documents, program.Recovery,
                           QApplication::arguments().mid(1));
    program.MainForm.show();
    app.exec();
    program.Recovery.Remove();
    return 0;
}
