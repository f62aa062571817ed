#include "figures/Faelligkeit.h"

#include "figures/Texte.h"

using namespace TexteFaelligkeit;

namespace {
QString Tag(const QDate& aDatum)
{
    return aDatum.toString(QStringLiteral("dd.MM.yyyy"));
}

// The due day of the 10th of aMonat (may run past December) and how it moved, with the remark for a
// holiday of part of the state.
Faelligkeit Zehnter(int aJahr, int aMonat, std::optional<Bundesland> aLand)
{
    Faelligkeit f;
    f.Bekannt = true;
    f.Regeltermin = QDate(aJahr, 1, 10).addMonths(aMonat - 1);
    f.Datum = NaechsterWerktag(f.Regeltermin, aLand, false, &f.Verschoben);
    f.LandUnbekannt = !aLand.has_value();
    if (aLand) {
        const QDate oertlich = NaechsterWerktag(f.Regeltermin, aLand, true);
        if (oertlich != f.Datum) {
            f.OertlichBis = oertlich;
            for (QDate d = f.Datum; d < oertlich && f.OertlicherFeiertag.isEmpty(); d = d.addDays(1))
                if (const std::optional<Feiertag> t = FeiertagAm(*aLand, d); t && t->Teilweise)
                    f.OertlicherFeiertag = t->Name + QLatin1Char(' ') + t->Geltung;
        }
    }
    return f;
}
} // namespace

QString DatumMitWochentag(const QDate& aDatum)
{
    static const QString tage[] = {Montag, Dienstag, Mittwoch, Donnerstag, Freitag, Samstag, Sonntag};
    if (!aDatum.isValid())
        return QString();
    return tage[aDatum.dayOfWeek() - 1] + QStringLiteral(", ") + Tag(aDatum);
}

QDate NaechsterWerktag(const QDate& aTag, std::optional<Bundesland> aLand, bool aTeilweise, QStringList* aUebersprungen)
{
    QDate d = aTag;
    // Holidays and weekends never run longer than a few days; the bound only guards a broken date.
    for (int i = 0; d.isValid() && i < 31; ++i) {
        QString grund;
        if (d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday) {
            grund = DatumMitWochentag(d);
        } else if (aLand) {
            if (const std::optional<Feiertag> t = FeiertagAm(*aLand, d); t && (aTeilweise || !t->Teilweise))
                grund = t->Name + QStringLiteral(", ") + Tag(d);
        }
        if (grund.isEmpty())
            return d;
        if (aUebersprungen)
            aUebersprungen->append(grund);
        d = d.addDays(1);
    }
    return d;
}

Faelligkeit FaelligkeitDerVoranmeldung(const QString& aZeitraum, int aJahr, std::optional<Bundesland> aLand,
                                       const Dauerfrist& aDauerfrist)
{
    bool zahl = false;
    const int code = aZeitraum.toInt(&zahl);
    int letzterMonat = 0;
    if (zahl && code >= 1 && code <= 12)
        letzterMonat = code;
    else if (zahl && code >= 41 && code <= 44)
        letzterMonat = (code - 40) * 3;
    if (letzterMonat == 0 || aJahr < 1991 || aJahr > 9998)
        return {};
    const bool monatlich = code <= 12;
    const int verlaengerung = aDauerfrist.Gewaehrt ? 1 : 0;
    Faelligkeit f = Zehnter(aJahr, letzterMonat + 1 + verlaengerung, aLand);
    f.Verlaengert = aDauerfrist.Gewaehrt;
    f.Dauerfristgrundlage = aDauerfrist.Grundlage;
    f.SVZFehlt = aDauerfrist.Gewaehrt && monatlich && !aDauerfrist.SVZAngenommen;
    return f;
}

Faelligkeit FaelligkeitDesAntrags(bool aVierteljahr, int aJahr, std::optional<Bundesland> aLand)
{
    if (aJahr < 1991 || aJahr > 9998)
        return {};
    return Zehnter(aJahr, aVierteljahr ? 4 : 2, aLand);
}

QStringList FaelligkeitAlsText(const Faelligkeit& f)
{
    if (!f.Bekannt)
        return {KeineFaelligkeit};
    QStringList zeilen;
    QString datum = DatumMitWochentag(f.Datum);
    if (!f.Verschoben.isEmpty())
        datum += VerschobenVon.arg(Tag(f.Regeltermin), f.Verschoben.join(QStringLiteral("; ")));
    zeilen << datum;
    if (f.Verlaengert)
        zeilen << DauerfristAngewandt.arg(f.Dauerfristgrundlage);
    if (f.SVZFehlt)
        zeilen << SVZFehlt;
    if (f.OertlichBis.isValid())
        zeilen << OertlichSpaeter.arg(f.OertlicherFeiertag, DatumMitWochentag(f.OertlichBis));
    if (f.LandUnbekannt)
        zeilen << LandUnbekannt;
    return zeilen;
}
