// The page box fix. The replacement keeps the file's
// length, so the cross-reference table stays true without being rewritten.
#include "output/render/pdf_page_box.h"

#include <QList>

namespace plotwerk {

QByteArray WithPageBox(const QByteArray& pdf, QSizeF points)
{
    const QByteArray key = "/MediaBox [";
    const qsizetype at = pdf.indexOf(key);
    // The second search starts behind the first hit. With two boxes it would be unclear which page
    // to cut, so the document stays as it is.
    if (at < 0 || pdf.indexOf(key, at + key.size()) >= 0)
        return pdf;
    const qsizetype begin = at + key.size();
    const qsizetype end = pdf.indexOf(']', begin);
    if (end < 0)
        return pdf;
    // Runs of white space are collapsed first, since each extra blank would otherwise count as an
    // empty entry and spoil the count of four.
    const QList<QByteArray> numbers = pdf.mid(begin, end - begin).simplified().split(' ');
    if (numbers.size() != 4)
        return pdf;
    bool ok[4];
    double box[4];
    for (int i = 0; i < 4; ++i)
        box[i] = numbers[i].toDouble(&ok[i]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || box[0] != 0 || box[1] != 0 ||
        box[2] < points.width() || box[3] < points.height())
        return pdf;

    // PDF's y axis points upward, so the top-left corner stays put when H is kept and the lower
    // edge rises. For 150 mm on a 426-point page that gives "0 0.80315 425.19685 426".
    const double top = box[3];
    QByteArray exact = "0 " + QByteArray::number(top - points.height(), 'f', 5) + ' ' +
                       QByteArray::number(points.width(), 'f', 5) + ' ' +
                       QByteArray::number(top, 'g', 10);
    // The new numbers must fit between the brackets; a shorter text is filled up with blanks,
    // which PDF reads as mere separators.
    const qsizetype length = end - begin;
    if (exact.size() > length)
        return pdf;
    exact.append(QByteArray(length - exact.size(), ' '));
    QByteArray result = pdf;
    result.replace(begin, length, exact);
    return result;
}

} // namespace plotwerk
