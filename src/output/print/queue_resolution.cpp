// Asks the CUPS server for the queue's IPP "printer-resolution-default",
// which the server takes from the driver (a PPD's DefaultResolution) or
// from the printer itself. Qt keeps its own copy of that answer private.
#include "output/print/queue_resolution.h"

#include <QStringList>

#include <cups/cups.h>

#include <cmath>
#include <memory>

namespace plotwerk {

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

} // namespace

int QueueDefaultResolution(const QString& printerName)
{
    const QStringList parts = printerName.split(QLatin1Char('/'));
    if (parts.value(0).isEmpty())
        return 0;
    const QByteArray queue = parts.value(0).toLocal8Bit();
    const QByteArray instance = parts.value(1).toLocal8Bit();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest)
        return 0;
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(
        cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return 0;
    ipp_attribute_t* resolution =
        cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    if (!resolution || ippGetValueTag(resolution) != IPP_TAG_RESOLUTION)
        return 0;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(resolution, 0, &down, &units);
    if (across <= 0)
        return 0;
    return units == IPP_RES_PER_CM ? static_cast<int>(std::lround(across * 2.54)) : across;
}

} // namespace plotwerk
