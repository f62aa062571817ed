#include "print/PdfSchluesselwoerter.h"

#include <QRegularExpression>

QByteArray MitSchluesselwoertern(const QByteArray& aPdf, const QString& aSchluesselwoerter)
{
    const qsizetype producer = aPdf.indexOf("/Producer ");
    const qsizetype xref = aPdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = aPdf.lastIndexOf("startxref\n");
    if (producer < 0 || xref < producer || startxref < xref)
        return aPdf;
    QByteArray eintrag = "/Keywords <FEFF";
    for (const QChar c : aSchluesselwoerter)
        eintrag += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    eintrag += ">\n";
    const qsizetype delta = eintrag.size();

    QByteArray aus = aPdf.left(producer) + eintrag + aPdf.mid(producer, xref + 1 - producer);
    // The table: "xref", one subsection header "0 N", then 20-byte entries.
    qsizetype pos = xref + 1;
    const qsizetype kopfEnde = aPdf.indexOf('\n', aPdf.indexOf('\n', pos) + 1);
    aus += aPdf.mid(pos, kopfEnde + 1 - pos);
    pos = kopfEnde + 1;
    static const QRegularExpression eintragMuster(QStringLiteral("^(\\d{10}) (\\d{5}) n"));
    while (pos + 20 <= startxref) {
        const QByteArray zeile = aPdf.mid(pos, 20);
        const auto treffer = eintragMuster.match(QString::fromLatin1(zeile));
        if (treffer.hasMatch()) {
            qint64 offset = treffer.captured(1).toLongLong();
            if (offset > producer)
                offset += delta;
            aus += QByteArray::number(offset).rightJustified(10, '0') + zeile.mid(10);
        } else {
            aus += zeile;
        }
        pos += 20;
    }
    aus += aPdf.mid(pos, startxref + 10 - pos);
    const qsizetype zahlEnde = aPdf.indexOf('\n', startxref + 10);
    aus += QByteArray::number(aPdf.mid(startxref + 10, zahlEnde - startxref - 10).trimmed().toLongLong() + delta);
    aus += aPdf.mid(zahlEnde);
    return aus;
}
