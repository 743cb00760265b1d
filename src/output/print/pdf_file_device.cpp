// The PDF file as the target of a memory PDF device: through the program's
// one whole-file writer.
#include "output/print/pdf_file_device.h"

#include "file/whole_file.h"
#include "output/print/print_error.h"

#include <QPrinter>

namespace plotwerk {

namespace {

// A file that cannot be written is a print that failed, reported as the
// printer layer reports everything.
template <typename Step>
void AsPrintStep(const Step& step)
{
    try {
        step();
    } catch (const EFileWriteError& e) {
        throw EPrinterError(e.what());
    }
}

} // namespace

PdfFileDevice::PdfFileDevice(const QPrinter& printer, int screenDpi)
    : MemoryPdfDevice(printer, screenDpi, printer.resolution(), printer.outputFileName()),
      FFileName(printer.outputFileName())
{ }

void PdfFileDevice::CheckTarget()
{
    AsPrintStep([this] { CheckFileWritable(FFileName); });
}

void PdfFileDevice::Deliver(const QByteArray& pdf)
{
    AsPrintStep([&] { WriteFileWhole(FFileName, pdf); });
}

} // namespace plotwerk
