#include "app/Kommandozeile.h"

QString Kommandozeile::Aufruf()
{
    return QStringLiteral(
        "Aufruf: tamrel-elster [OPTIONEN] AUFRUFPARAMETER...\n"
        "  --batch AKTION     ohne Fenster: check, test-send, send, print=DATEI.pdf, show, validate, history\n"
        "                     oder export=DATEI.xml (die Voranmeldung als Datei für Mein ELSTER)\n"
        "  --json             auf der Standardausgabe ein JSON-Dokument mit dem Ergebnis der Aktion\n"
        "  --yes              die Rückfrage vor dem Senden mit Ja beantworten\n"
        "  --next-year        DFV oder SVZ für das nächste Jahr\n"
        "  --official-form    mit print=: für die amtliche Vorlage drucken\n"
        "  --pin-stdin        die PIN aus der ersten Zeile der Standardeingabe lesen\n"
        "  --proxy-password-stdin  das Proxy-Passwort aus der nächsten Zeile der Standardeingabe lesen\n"
        "                     (wenn kein Schlüsselbund es aufbewahrt)\n"
        "  --again            send: einen bereits übermittelten Zeitraum erneut senden\n"
        "  --filing ART       ustva (Vorgabe), dfv oder svz\n"
        "  --flags LISTE      Kennzahlen 10, 22, 23, 26, 29 ankreuzen, durch Kommas getrennt;\n"
        "                     dfv kennt nur 23, svz 10, 23, 26 und 29\n"
        "  --reason TEXT      Begründung zu Kennzahl 23\n"
        "  --switch-date TT.MM.JJJJ  ustva ab 2025: Wechsel zur Regelbesteuerung am (Kennzahl 70)\n"
        "  --quit-when-ready  das Fenster gleich nach dem ersten Anzeigen schließen (Messungen)\n");
}

bool Kommandozeile::JsonVerlangt(const QStringList& aArgumente)
{
    static const QStringList mitWert{QStringLiteral("--batch"), QStringLiteral("--filing"), QStringLiteral("--flags"),
                                     QStringLiteral("--reason"), QStringLiteral("--switch-date")};
    for (qsizetype i = 0; i < aArgumente.size(); ++i) {
        const QString& a = aArgumente[i];
        if (a == QStringLiteral("--json"))
            return true;
        if (!a.startsWith(QStringLiteral("--")) || a == QStringLiteral("--"))
            return false;
        if (mitWert.contains(a))
            ++i;
    }
    return false;
}

std::optional<Kommandozeile> Kommandozeile::Lese(const QStringList& aArgumente, QString& aFehler)
{
    Kommandozeile k;
    bool batchGesetzt = false;
    qsizetype i = 0;
    auto wert = [&](const QString& aOption) -> std::optional<QString> {
        if (i + 1 >= aArgumente.size()) {
            aFehler = QStringLiteral("Die Option %1 erwartet einen Wert.").arg(aOption);
            return std::nullopt;
        }
        return aArgumente[++i];
    };
    for (; i < aArgumente.size(); ++i) {
        const QString& a = aArgumente[i];
        if (!a.startsWith(QStringLiteral("--")))
            break;
        if (a == QStringLiteral("--")) {
            ++i;
            break;
        }
        if (a == QStringLiteral("--batch")) {
            const auto v = wert(a);
            if (!v)
                return std::nullopt;
            batchGesetzt = true;
            if (*v == QStringLiteral("check"))
                k.aktion = Aktion::Check;
            else if (*v == QStringLiteral("test-send"))
                k.aktion = Aktion::Testsendung;
            else if (*v == QStringLiteral("send"))
                k.aktion = Aktion::Senden;
            else if (*v == QStringLiteral("show"))
                k.aktion = Aktion::Anzeigen;
            else if (*v == QStringLiteral("validate"))
                k.aktion = Aktion::Pruefen;
            else if (*v == QStringLiteral("history"))
                k.aktion = Aktion::Historie;
            else if (v->startsWith(QStringLiteral("print=")) && v->size() > 6) {
                k.aktion = Aktion::Drucken;
                k.Druckdatei = v->mid(6);
            } else if (v->startsWith(QStringLiteral("export=")) && v->size() > 7) {
                k.aktion = Aktion::MeinElster;
                k.Exportdatei = v->mid(7);
            } else {
                aFehler = QStringLiteral("Unbekannte Aktion \"%1\".").arg(*v);
                return std::nullopt;
            }
        } else if (a == QStringLiteral("--json")) {
            k.Json = true;
        } else if (a == QStringLiteral("--quit-when-ready")) {
            k.BeendenWennBereit = true;
        } else if (a == QStringLiteral("--yes")) {
            k.Antworten.Ja = true;
        } else if (a == QStringLiteral("--next-year")) {
            k.Antworten.NaechstesJahr = true;
        } else if (a == QStringLiteral("--official-form")) {
            k.Antworten.AmtlicheVorlage = true;
        } else if (a == QStringLiteral("--again")) {
            k.Antworten.Nochmal = true;
        } else if (a == QStringLiteral("--pin-stdin")) {
            k.Antworten.PinVonStdin = true;
        } else if (a == QStringLiteral("--proxy-password-stdin")) {
            k.Antworten.ProxyPasswortVonStdin = true;
        } else if (a == QStringLiteral("--filing")) {
            const auto v = wert(a);
            if (!v)
                return std::nullopt;
            if (*v != QStringLiteral("ustva") && *v != QStringLiteral("dfv") && *v != QStringLiteral("svz")) {
                aFehler = QStringLiteral("Unbekannte Anmeldungsart \"%1\".").arg(*v);
                return std::nullopt;
            }
            k.Anmeldung = *v;
        } else if (a == QStringLiteral("--flags")) {
            const auto v = wert(a);
            if (!v)
                return std::nullopt;
            for (const QString& teil : v->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int kz = teil.trimmed().toInt(&ok);
                if (!ok || (kz != 10 && kz != 22 && kz != 23 && kz != 26 && kz != 29)) {
                    aFehler = QStringLiteral("Unbekannte Kennzahl \"%1\" in --flags.").arg(teil);
                    return std::nullopt;
                }
                k.Kennzeichen.append(kz);
            }
        } else if (a == QStringLiteral("--reason")) {
            const auto v = wert(a);
            if (!v)
                return std::nullopt;
            k.Begruendung = *v;
        } else if (a == QStringLiteral("--switch-date")) {
            const auto v = wert(a);
            if (!v)
                return std::nullopt;
            k.Wechseldatum = *v;
        } else {
            aFehler = QStringLiteral("Unbekannte Option \"%1\".").arg(a);
            return std::nullopt;
        }
    }
    // The filing's form decides which flags it has; the window offers only those boxes.
    const QList<int> erlaubt = k.Anmeldung == QStringLiteral("dfv") ? QList<int>{23}
        : k.Anmeldung == QStringLiteral("svz")                      ? QList<int>{10, 23, 26, 29}
                                                                    : QList<int>{10, 22, 23, 26, 29};
    for (int kz : std::as_const(k.Kennzeichen)) {
        if (!erlaubt.contains(kz)) {
            aFehler = QStringLiteral("Die Kennzahl %1 gibt es bei der Anmeldungsart \"%2\" nicht (--flags).")
                          .arg(kz)
                          .arg(k.Anmeldung);
            return std::nullopt;
        }
    }
    // Only the return has Kz70; whether the date fits the period is the readiness check's verdict.
    if (k.Wechseldatum && k.Anmeldung != QStringLiteral("ustva")) {
        aFehler = QStringLiteral("Kennzahl 70 (--switch-date) gibt es nur bei der Anmeldungsart \"ustva\".");
        return std::nullopt;
    }
    if (!batchGesetzt
        && (k.Json || k.Antworten.Ja || k.Antworten.NaechstesJahr || k.Antworten.AmtlicheVorlage
            || k.Antworten.PinVonStdin || k.Antworten.ProxyPasswortVonStdin || k.Antworten.Nochmal
            || !k.Kennzeichen.isEmpty() || k.Begruendung || k.Wechseldatum)) {
        aFehler = QStringLiteral("Diese Optionen gelten nur mit --batch.");
        return std::nullopt;
    }
    k.Parameter = aArgumente.mid(i);
    return k;
}
