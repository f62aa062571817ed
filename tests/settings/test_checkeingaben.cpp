/*
 * Runs CheckEingaben, the check that decides whether the entries are ready to print and to send,
 * against a complete set of fields (Vollstaendig) with one change each. It compares the readiness
 * flags, the tint of chosen fields, the enabled and ticked state of the options, and the German
 * hints and blocking reasons. Whether the certificate exists is decided by a lambda that accepts
 * only Zertifikat; zertifikatAufPlatte alone uses the one-argument call with a real file in a
 * temporary folder. Toene and Optionen turn a result into short strings, so each data row states
 * its expectation in one line. randfaelle also writes the result back into a copy of the fields
 * with Anwenden and checks a second time, so a result must be stable under its own application.
 */
#include "app/CheckEingaben.h"
#include "app/Texte.h"
#include "support/VollstaendigeFelder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The only path the test's existence hook reports as present; a row that sets any other path, such
// as "/zert/weg.pfx", gets a missing certificate without touching the disk.
const QString Zertifikat = QStringLiteral("/zert/vorhanden.pfx");

// Everything filled in: ready to print and to send, with the certificate the checks find and every
// box of the UStVA ticked. The rows on the length of street and number count on a short street
// without an addition.
Felder Vollstaendig()
{
    Felder f = VollstaendigeFelder();
    // With the certificate on Zertifikat, the hook lambda passed to every CheckEingaben call in
    // the rows finds it.
    f.AuthFileFNEdit = Zertifikat;
    f.Unternehmer.Strasse = QStringLiteral("Straße");
    // With no addition, PDHNrZusatzEdit stays N in the house-number rows unless a row sets its own
    // addition, as "zusatz mit rest zu lang" does with "Hinterhaus".
    f.Unternehmer.HNrZusatz.clear();
    // All four boxes ticked, so the baseline options read K10=11 K22=11 K26=11 K29=11. K23 stays
    // unticked because a tick without a reason turns Kz23_BegruendungEdit red, as the row "kz23
    // ohne begründung" shows.
    f.K10CB = f.K22CB = f.K26CB = f.K29CB = true;
    return f;
}

// Switches the adviser block on and fills its six address fields through pointers to members, so a
// row can clear exactly one of them, as "berater ohne hausnummer" does with HNr. Firma is not
// among them and stays as VollstaendigeFelder left it; "berater vollstaendig" expects it yellow.
void Berater(Felder& f)
{
    f.BeraterUseCB = true;
    // Each pointer names one QString member of Anschrift; f.Berater.*feld writes through it. Every
    // field first gets the placeholder "x".
    for (QString Anschrift::*feld : {&Anschrift::Name, &Anschrift::Vorname, &Anschrift::Strasse, &Anschrift::HNr,
                                     &Anschrift::PLZ, &Anschrift::Ort})
        f.Berater.*feld = QStringLiteral("x");
    // The document takes only a house number that begins with a digit and a five-digit postcode.
    f.Berater.HNr = QStringLiteral("1");
    f.Berater.PLZ = QStringLiteral("94032");
}

// Tints as "Name=R|H|N" for the fields a row looks at.
QString Toene(const CheckErgebnis& e, const QStringList& aNamen)
{
    // Builds the string in the order of aNamen, not in the order of the result. Example:
    // {"AuthPasswordEdit", "PDNameEdit"} on the complete fields gives "AuthPasswordEdit=N
    // PDNameEdit=N".
    QStringList teile;
    for (const QString& n : aNamen) {
        // No value means the check left the field without a tint; it is shown as "-", as with the
        // proxy fields while the proxy is off.
        const std::optional<Farbe> f = e.FarbeVon(n);
        // Any tint other than PflichtLeer and Hinweis is written as N, so the rows cannot tell
        // such tints apart.
        teile << n + QLatin1Char('=')
                + (!f                             ? QStringLiteral("-")
                       : *f == Farbe::PflichtLeer ? QStringLiteral("R")
                       : *f == Farbe::Hinweis     ? QStringLiteral("H")
                                                  : QStringLiteral("N"));
    }
    // An empty name list gives an empty QString, which is exactly what the rows without checked
    // fields expect.
    return teile.join(QLatin1Char(' '));
}

// The option part of the result: kind, SVZ enabling, each box as enabled/checked digits.
QString Optionen(const CheckErgebnis& e)
{
    // Every kind other than UStVA and DFV is printed as SVZ.
    const char* art = e.Art == Felder::Anmeldung::UStVA ? "UStVA" : e.Art == Felder::Anmeldung::DFV ? "DFV" : "SVZ";
    // Two digits per box, enabled first, then checked; "K26=10" means enabled but unticked, as in
    // "svz behaelt haken", and "00" is disabled and unticked.
    const auto b = [](bool en, bool ch) -> QString { return QString::number(en) + QString::number(ch); };
    // The rows compare this whole string, so changing its order or spacing changes the expectation
    // of every row.
    return QString::fromLatin1(art) + QStringLiteral(" SVZRB=") + QString::number(e.OptSVZRBEnabled)
        + QStringLiteral(" SVZEdit=") + QString::number(e.OptSVZEditEnabled) + QStringLiteral(" K10=")
        + b(e.K10CBEnabled, e.K10CB) + QStringLiteral(" K22=") + b(e.K22CBEnabled, e.K22CB) + QStringLiteral(" K26=")
        + b(e.K26CBEnabled, e.K26CB) + QStringLiteral(" K29=") + b(e.K29CBEnabled, e.K29CB);
}

using Aenderung = std::function<void(Felder&)>;

} // namespace

// QTest stores column values as QVariant, so addColumn<Aenderung> and QFETCH need std::function
// registered as a metatype.
Q_DECLARE_METATYPE(Aenderung)

class TestCheckEingaben : public QObject {
    Q_OBJECT

private slots:
    // Each row is one change applied to the complete fields, the expected print and send
    // readiness, the fields whose tints are checked together with the expected Toene string, and
    // the expected Optionen string.
    void randfaelle_data()
    {
        QTest::addColumn<Aenderung>("aenderung");
        QTest::addColumn<bool>("druck");
        QTest::addColumn<bool>("senden");
        QTest::addColumn<QStringList>("namen"); // fields whose tint the row checks
        QTest::addColumn<QString>("toene");
        QTest::addColumn<QString>("optionen"); // empty: as for the complete case
        // Baseline options: UStVA, SVZ radio enabled, SVZ amount disabled, four boxes enabled and
        // ticked.
        const QString alle = QStringLiteral("UStVA SVZRB=1 SVZEdit=0 K10=11 K22=11 K26=11 K29=11");
        // The two proxy password fields; several proxy rows check their tints together.
        const QStringList pw = {QStringLiteral("ProxyPassword1Edit"), QStringLiteral("ProxyPassword2Edit")};

        // No change: both kinds of readiness are set, and two fields serve as spot checks for N.
        QTest::newRow("vollstaendig") << Aenderung([](Felder&) {}) << true << true
                                      << QStringList{QStringLiteral("AuthPasswordEdit"), QStringLiteral("PDNameEdit")}
                                      << QStringLiteral("AuthPasswordEdit=N PDNameEdit=N") << alle;
        // Without a state and an office (index -1), sending waits and printing does not; no tint
        // is checked.
        QTest::newRow("kein land kein amt") << Aenderung([](Felder& f) {
            f.FALandIndex = -1;
            f.FAFinanzamtIndex = -1;
        }) << true << false << QStringList() << QString()
                                            << alle;
        // Removing the last character leaves the 12 characters the row is named for: the field
        // turns red and only sending is blocked.
        QTest::newRow("elster-steuernummer 12 zeichen")
            << Aenderung([](Felder& f) { f.FAElsterSteuernummerEdit.chop(1); }) << true << false
            << QStringList{QStringLiteral("FAElsterSteuernummerEdit")} << QStringLiteral("FAElsterSteuernummerEdit=R")
            << alle;
        // The reverse of the ELSTER number: an empty tax number blocks printing but not sending.
        QTest::newRow("steuernummer leer")
            << Aenderung([](Felder& f) { f.FASteuernummerEdit.clear(); }) << false << true
            << QStringList{QStringLiteral("FASteuernummerEdit")} << QStringLiteral("FASteuernummerEdit=R") << alle;
        // Any path other than Zertifikat counts as deleted: the field is red, and sending is
        // blocked.
        QTest::newRow("zertifikat geloescht")
            << Aenderung([](Felder& f) { f.AuthFileFNEdit = QStringLiteral("/zert/weg.pfx"); }) << true << false
            << QStringList{QStringLiteral("AuthFileFNEdit")} << QStringLiteral("AuthFileFNEdit=R") << alle;
        // A stored certificate password is only a hint (H); both actions stay ready.
        QTest::newRow("passwort gespeichert ist gelb")
            << Aenderung([](Felder& f) { f.AuthPasswordEdit = QStringLiteral("geheim"); }) << true << true
            << QStringList{QStringLiteral("AuthPasswordEdit")} << QStringLiteral("AuthPasswordEdit=H") << alle;
        // With authentication off, an empty certificate path and a filled password are both left
        // at N.
        QTest::newRow("ohne authentifizierung") << Aenderung([](Felder& f) {
            f.AuthActiveCB = false;
            f.AuthFileFNEdit.clear();
            f.AuthPasswordEdit = QStringLiteral("p");
        }) << true << true << QStringList{QStringLiteral("AuthPasswordEdit"), QStringLiteral("AuthFileFNEdit")}
                                                << QStringLiteral("AuthPasswordEdit=N AuthFileFNEdit=N") << alle;
        // The proxy is on with both passwords empty: yellow hints only, nothing blocks.
        QTest::newRow("proxy passwoerter leer")
            << Aenderung([](Felder& f) { f.ProxyUseCB = true; }) << true << true << pw
            << QStringLiteral("ProxyPassword1Edit=H ProxyPassword2Edit=H") << alle;
        // The passwords are compared case-sensitively: "Geheim" against "geheim" marks both red
        // and blocks sending.
        QTest::newRow("proxy passwoerter gross/klein") << Aenderung([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyPassword1Edit = QStringLiteral("Geheim");
            f.ProxyPassword2Edit = QStringLiteral("geheim");
        }) << true << false << pw << QStringLiteral("ProxyPassword1Edit=R ProxyPassword2Edit=R")
                                                       << alle;
        // Port 0 together with an empty protocol blocks sending; which field carries the mark is
        // not checked here.
        QTest::newRow("proxy port 0 ohne protokoll") << Aenderung([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyPortEdit = 0;
            f.ProxyProtokollCombo.clear();
        }) << true << false << QStringList() << QString()
                                                     << alle;
        // The same -1 as in "proxy port keine zahl" below; this row checks only readiness.
        QTest::newRow("proxy port -1") << Aenderung([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyPortEdit = -1;
        }) << true << false << QStringList()
                                       << QString() << alle;
        // A port is 0 to 65535: larger ones never reach ERiC, and are marked like a port that is no number.
        QTest::newRow("proxy port 65535") << Aenderung([](Felder& f) {
            // 65535 is the highest port still accepted.
            f.ProxyUseCB = true;
            f.ProxyPortEdit = 65535;
        }) << true << true << QStringList{QStringLiteral("ProxyPortEdit")}
                                          << QStringLiteral("ProxyPortEdit=N") << alle;
        // 65536 is the first port out of range: red, and sending is blocked.
        QTest::newRow("proxy port 65536") << Aenderung([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyPortEdit = 65536;
        }) << true << false << QStringList{QStringLiteral("ProxyPortEdit")}
                                          << QStringLiteral("ProxyPortEdit=R") << alle;
        QTest::newRow("proxy port 100000") << Aenderung([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyPortEdit = 100000;
        }) << true << false << QStringList{QStringLiteral("ProxyPortEdit")}
                                           << QStringLiteral("ProxyPortEdit=R") << alle;
        // The same -1 as "proxy port -1", here with the port field's tint checked, which is R.
        QTest::newRow("proxy port keine zahl") << Aenderung([](Felder& f) {
            f.ProxyUseCB = true;
            f.ProxyPortEdit = -1;
        }) << true << false << QStringList{QStringLiteral("ProxyPortEdit")}
                                               << QStringLiteral("ProxyPortEdit=R") << alle;
        // With the proxy off, an empty host and unequal passwords are not looked at: every field
        // gets "-", and both actions stay ready.
        QTest::newRow("proxy aus: felder behalten ihren ton")
            << Aenderung([](Felder& f) {
                   f.ProxyHostEdit.clear();
                   f.ProxyPassword1Edit = QStringLiteral("x");
               })
            << true << true << (QStringList{QStringLiteral("ProxyHostEdit")} + pw)
            << QStringLiteral("ProxyHostEdit=- ProxyPassword1Edit=- ProxyPassword2Edit=-") << alle;
        // Period 13 blocks sending and disables the SVZ radio (SVZRB=0); printing stays allowed.
        QTest::newRow("periode 13") << Aenderung([](Felder& f) { f.PeriodeCombo = QStringLiteral("13"); }) << true
                                    << false << QStringList() << QString()
                                    << QStringLiteral("UStVA SVZRB=0 SVZEdit=0 K10=11 K22=11 K26=11 K29=11");
        QTest::newRow("periode 14") << Aenderung([](Felder& f) { f.PeriodeCombo = QStringLiteral("14"); }) << true
                                    << false << QStringList() << QString()
                                    << QStringLiteral("UStVA SVZRB=0 SVZEdit=0 K10=11 K22=11 K26=11 K29=11");
        // An empty period behaves like 13 and 14: sending blocked, SVZ radio disabled.
        QTest::newRow("keine periode") << Aenderung([](Felder& f) { f.PeriodeCombo.clear(); }) << true << false
                                       << QStringList() << QString()
                                       << QStringLiteral("UStVA SVZRB=0 SVZEdit=0 K10=11 K22=11 K26=11 K29=11");
        // With period 41 the SVZ kind does not hold: the options read UStVA, with the SVZ radio
        // disabled and all four boxes back.
        QTest::newRow("periode 41 mit svz") << Aenderung([](Felder& f) {
            f.PeriodeCombo = QStringLiteral("41");
            f.Art = Felder::Anmeldung::SVZ;
        }) << true << true << QStringList() << QString()
                                            << QStringLiteral("UStVA SVZRB=0 SVZEdit=0 K10=11 K22=11 K26=11 K29=11");
        // Period 12 keeps SVZ; the SVZ amount is enabled, and K22 is disabled and loses its tick.
        QTest::newRow("periode 12 mit svz") << Aenderung([](Felder& f) {
            f.PeriodeCombo = QStringLiteral("12");
            f.Art = Felder::Anmeldung::SVZ;
        }) << true << true << QStringList() << QString()
                                            << QStringLiteral("SVZ SVZRB=1 SVZEdit=1 K10=11 K22=00 K26=11 K29=11");
        // DFV disables all four boxes and clears them, while the SVZ radio stays enabled.
        QTest::newRow("dfv") << Aenderung([](Felder& f) { f.Art = Felder::Anmeldung::DFV; }) << true << true
                             << QStringList() << QString()
                             << QStringLiteral("DFV SVZRB=1 SVZEdit=0 K10=00 K22=00 K26=00 K29=00");
        // Under SVZ an unticked K26 keeps its state (10) instead of being ticked again; K22 still
        // goes to 00.
        QTest::newRow("svz behaelt haken") << Aenderung([](Felder& f) {
            f.Art = Felder::Anmeldung::SVZ;
            f.K26CB = false;
        }) << true << true << QStringList() << QString()
                                           << QStringLiteral("SVZ SVZRB=1 SVZEdit=1 K10=11 K22=00 K26=10 K29=11");
        // Together with the following three rows this shows printing accepts the years 1991 to
        // 2099 only; 1990 and 2100 block printing, not sending, yet the send actions fall too
        // because they need both.
        QTest::newRow("jahr 1990") << Aenderung([](Felder& f) { f.JahrSE = 1990; }) << false << true << QStringList()
                                   << QString() << alle;
        QTest::newRow("jahr 2100") << Aenderung([](Felder& f) { f.JahrSE = 2100; }) << false << true << QStringList()
                                   << QString() << alle;
        QTest::newRow("jahr 1991") << Aenderung([](Felder& f) { f.JahrSE = 1991; }) << true << true << QStringList()
                                   << QString() << alle;
        QTest::newRow("jahr 2099") << Aenderung([](Felder& f) { f.JahrSE = 2099; }) << true << true << QStringList()
                                   << QString() << alle;
        // Without a figures file there is nothing to print: printing is blocked, while sending
        // alone would be ready.
        QTest::newRow("keine kennzahlendatei") << Aenderung([](Felder& f) { f.PfadFNEdit.clear(); }) << false << true
                                               << QStringList() << QString() << alle;
        // A surname of one blank counts as filled in: N, both actions ready.
        QTest::newRow("nachname ein blank")
            << Aenderung([](Felder& f) { f.Unternehmer.Name = QStringLiteral(" "); }) << true << true
            << QStringList{QStringLiteral("PDNameEdit")} << QStringLiteral("PDNameEdit=N") << alle;
        // The optional contact fields are only yellow when empty.
        QTest::newRow("unternehmer optionale felder leer")
            << Aenderung([](Felder& f) {
                   f.Unternehmer.Firma.clear();
                   f.Unternehmer.EMail.clear();
                   f.Unternehmer.Telefon.clear();
               })
            << true << true
            << QStringList{QStringLiteral("PDFirmaEdit"), QStringLiteral("PDEmailEdit"),
                           QStringLiteral("PDTelefonEdit")}
            << QStringLiteral("PDFirmaEdit=H PDEmailEdit=H PDTelefonEdit=H") << alle;
        // An empty town of the taxpayer blocks printing, not sending.
        QTest::newRow("unternehmer ort leer")
            << Aenderung([](Felder& f) { f.Unternehmer.Ort.clear(); }) << false << true
            << QStringList{QStringLiteral("PDOrtEdit")} << QStringLiteral("PDOrtEdit=R") << alle;
        // An own data supplier chosen but incomplete: the town is red, the name is N, the email
        // yellow; sending is blocked.
        QTest::newRow("eigener datenlieferant unvollstaendig")
            << Aenderung([](Felder& f) {
                   f.DatenLieferantRB2 = true;
                   f.Datenlieferant.Name = QStringLiteral("DL");
                   f.Datenlieferant.Strasse = QStringLiteral("Weg");
                   f.Datenlieferant.PLZ = QStringLiteral("1");
               })
            << true << false
            << QStringList{QStringLiteral("DLOrtEdit"), QStringLiteral("DLNameEdit"), QStringLiteral("DLEMailEdit")}
            << QStringLiteral("DLOrtEdit=R DLNameEdit=N DLEMailEdit=H") << alle;
        // Without the adviser checkbox the adviser fields are not looked at ("-").
        QTest::newRow("berater nicht verwendet")
            << Aenderung([](Felder& f) { f.Berater.Name.clear(); }) << true << true
            << QStringList{QStringLiteral("BeraterNameEdit")} << QStringLiteral("BeraterNameEdit=-") << alle;
        // With the adviser switched on and filled in, the name is N and the unset firm is yellow.
        QTest::newRow("berater vollstaendig")
            << Aenderung([](Felder& f) { Berater(f); }) << true << true
            << QStringList{QStringLiteral("BeraterNameEdit"), QStringLiteral("BeraterFirmaEdit")}
            << QStringLiteral("BeraterNameEdit=N BeraterFirmaEdit=H") << alle;
        // A missing adviser house number blocks printing, not sending.
        QTest::newRow("berater ohne hausnummer") << Aenderung([](Felder& f) {
            Berater(f);
            f.Berater.HNr.clear();
        }) << false << true << QStringList{QStringLiteral("BeraterHNrEdit")}
                                                 << QStringLiteral("BeraterHNrEdit=R") << alle;

        // What the document would refuse: marked red, sending waits, printing does not.
        const QStringList hnr{QStringLiteral("PDHNrEdit"), QStringLiteral("PDHNrZusatzEdit")};
        // "12b" begins with a digit and passes; the letter needs no field of its own.
        QTest::newRow("hausnummer mit buchstabe")
            << Aenderung([](Felder& f) { f.Unternehmer.HNr = QStringLiteral("12b"); }) << true << true << hnr
            << QStringLiteral("PDHNrEdit=N PDHNrZusatzEdit=N") << alle;
        // "b12" does not begin with a digit: red, sending blocked.
        QTest::newRow("hausnummer ohne ziffer")
            << Aenderung([](Felder& f) { f.Unternehmer.HNr = QStringLiteral("b12"); }) << true << false << hnr
            << QStringLiteral("PDHNrEdit=R PDHNrZusatzEdit=N") << alle;
        // Ten digits are refused even though the first one is a digit.
        QTest::newRow("hausnummer zehn ziffern")
            << Aenderung([](Felder& f) { f.Unternehmer.HNr = QStringLiteral("1234567890"); }) << true << false << hnr
            << QStringLiteral("PDHNrEdit=R PDHNrZusatzEdit=N") << alle;
        // "1-2-3-4" alone passes; the length it takes together with "Hinterhaus" is blamed on the
        // addition, not on the number.
        QTest::newRow("zusatz mit rest zu lang") << Aenderung([](Felder& f) {
            f.Unternehmer.HNr = QStringLiteral("1-2-3-4");
            f.Unternehmer.HNrZusatz = QStringLiteral("Hinterhaus");
        }) << true << false << hnr << QStringLiteral("PDHNrEdit=N PDHNrZusatzEdit=R")
                                                 << alle;
        // Typographic quotes, dash, apostrophe and ellipsis are accepted in the firm.
        QTest::newRow("typografische zeichen gehen") << Aenderung([](Felder& f) {
            f.Unternehmer.Firma = QStringLiteral("\u201EAnker\u201C \u2013 O\u2019Neill\u2026");
        }) << true << true << QStringList{QStringLiteral("PDFirmaEdit")}
                                                     << QStringLiteral("PDFirmaEdit=N") << alle;
        // "Ł" is refused; the town turns red and sending is blocked, while printing stays allowed.
        QTest::newRow("fremdes zeichen") << Aenderung([](Felder& f) { f.Unternehmer.Ort = QStringLiteral("Łódź"); })
                                         << true << false << QStringList{QStringLiteral("PDOrtEdit")}
                                         << QStringLiteral("PDOrtEdit=R") << alle;
        // 51 characters are one too many for the firm; with the next row this fixes the limit at
        // 50 characters.
        QTest::newRow("gespeicherte firma zu lang")
            << Aenderung([](Felder& f) { f.Unternehmer.Firma = QString(51, QLatin1Char('F')); }) << true << false
            << QStringList{QStringLiteral("PDFirmaEdit")} << QStringLiteral("PDFirmaEdit=R") << alle;
        // Leading and trailing blanks are not counted: 50 'F' surrounded by three blanks pass.
        QTest::newRow("blanks zählen nicht") << Aenderung([](Felder& f) {
            f.Unternehmer.Firma = QStringLiteral("  ") + QString(50, QLatin1Char('F')) + QStringLiteral(" ");
        }) << true << true << QStringList{QStringLiteral("PDFirmaEdit")}
                                             << QStringLiteral("PDFirmaEdit=N") << alle;
        // A 40-character surname with the baseline first name makes the combined supplier name too
        // long; both fields turn red.
        QTest::newRow("lieferantenname zusammen zu lang")
            << Aenderung([](Felder& f) { f.Unternehmer.Name = QString(40, QLatin1Char('N')); }) << true << false
            << QStringList{QStringLiteral("PDNameEdit"), QStringLiteral("PDVornameEdit")}
            << QStringLiteral("PDNameEdit=R PDVornameEdit=R") << alle;
        // Once an own supplier is chosen, the taxpayer's long name no longer forms the supplier's
        // name, and both fields stay N.
        QTest::newRow("eigener lieferant nicht gewählt") << Aenderung([](Felder& f) {
            f.Unternehmer.Name = QString(40, QLatin1Char('N'));
            f.DatenLieferantRB2 = true;
            f.Datenlieferant.Name = f.Datenlieferant.Strasse = f.Datenlieferant.PLZ = f.Datenlieferant.Ort =
                QStringLiteral("x");
        }) << true << true << QStringList{QStringLiteral("PDNameEdit"), QStringLiteral("DLNameEdit")}
                                                         << QStringLiteral("PDNameEdit=N DLNameEdit=N") << alle;
        // 28 'S' plus "12" is too long together; street and number turn red, and the empty
        // addition stays N.
        QTest::newRow("lieferantenstraße zusammen zu lang")
            << Aenderung([](Felder& f) {
                   f.Unternehmer.Strasse = QString(28, QLatin1Char('S'));
                   f.Unternehmer.HNr = QStringLiteral("12");
               })
            << true << false
            << QStringList{QStringLiteral("PDStrasseEdit"), QStringLiteral("PDHNrEdit"),
                           QStringLiteral("PDHNrZusatzEdit")}
            << QStringLiteral("PDStrasseEdit=R PDHNrEdit=R PDHNrZusatzEdit=N") << alle;
        // A postcode of four digits is red and blocks sending.
        QTest::newRow("plz vierstellig") << Aenderung([](Felder& f) { f.Unternehmer.PLZ = QStringLiteral("9403"); })
                                         << true << false << QStringList{QStringLiteral("PDPLZEdit")}
                                         << QStringLiteral("PDPLZEdit=R") << alle;
        // "DE" with nine digits passes; the same length ending in "X" is red.
        const QStringList widnr{QStringLiteral("PDWIdNrEdit")};
        QTest::newRow("widnr richtig") << Aenderung([](Felder& f) { f.PDWIdNrEdit = QStringLiteral("DE123456789"); })
                                       << true << true << widnr << QStringLiteral("PDWIdNrEdit=N") << alle;
        QTest::newRow("widnr falsch") << Aenderung([](Felder& f) { f.PDWIdNrEdit = QStringLiteral("DE12345678X"); })
                                      << true << false << widnr << QStringLiteral("PDWIdNrEdit=R") << alle;
        const QStringList grund{QStringLiteral("Kz23_BegruendungEdit")};
        // A ticked K23 needs a reason; without it the reason field is red and sending is blocked.
        QTest::newRow("kz23 ohne begründung") << Aenderung([](Felder& f) { f.K23CB = true; }) << true << false << grund
                                              << QStringLiteral("Kz23_BegruendungEdit=R") << alle;
        // A reason of blanks only counts as empty.
        QTest::newRow("kz23 nur blanks") << Aenderung([](Felder& f) {
            f.K23CB = true;
            f.Kz23_BegruendungEdit = QStringLiteral("  ");
        }) << true << false << grund << QStringLiteral("Kz23_BegruendungEdit=R")
                                         << alle;
        QTest::newRow("kz23 mit begründung") << Aenderung([](Felder& f) {
            f.K23CB = true;
            f.Kz23_BegruendungEdit = QStringLiteral("Belege folgen");
        }) << true << true << grund << QStringLiteral("Kz23_BegruendungEdit=N")
                                             << alle;
        const QString svz = QStringLiteral("SVZ SVZRB=1 SVZEdit=1 K10=11 K22=01 K26=11 K29=11");
        // A negative SVZ amount is red and blocks sending.
        QTest::newRow("svz negativ") << Aenderung([](Felder& f) {
            f.Art = Felder::Anmeldung::SVZ;
            f.OptSVZEdit = QStringLiteral("-1.000,00");
        }) << true << false << QStringList{QStringLiteral("OptSVZEdit")}
                                     << QStringLiteral("OptSVZEdit=R")
                                     << QStringLiteral("SVZ SVZRB=1 SVZEdit=1 K10=11 K22=00 K26=11 K29=11");
        // Zero is an accepted SVZ amount.
        QTest::newRow("svz null") << Aenderung([](Felder& f) {
            f.Art = Felder::Anmeldung::SVZ;
            f.OptSVZEdit = QStringLiteral("0,00");
        }) << true << true << QStringList{QStringLiteral("OptSVZEdit")}
                                  << QStringLiteral("OptSVZEdit=N")
                                  << QStringLiteral("SVZ SVZRB=1 SVZEdit=1 K10=11 K22=00 K26=11 K29=11");
        Q_UNUSED(svz);
        // Cents of the special advance payment are dropped: the field says so in yellow, nothing blocks.
        QTest::newRow("svz mit cent") << Aenderung([](Felder& f) {
            f.Art = Felder::Anmeldung::SVZ;
            f.OptSVZEdit = QStringLiteral("1234,56");
        }) << true << true << QStringList{QStringLiteral("OptSVZEdit")}
                                      << QStringLiteral("OptSVZEdit=H")
                                      << QStringLiteral("SVZ SVZRB=1 SVZEdit=1 K10=11 K22=00 K26=11 K29=11");
        // A 13-digit number left from another office (Darmstadt's 2613) is no number at München's 9181.
        QTest::newRow("elster-steuernummer eines anderen amts")
            << Aenderung([](Felder& f) { f.FAElsterSteuernummerEdit = QStringLiteral("2613081508155"); }) << true
            << false << QStringList{QStringLiteral("FAElsterSteuernummerEdit")}
            << QStringLiteral("FAElsterSteuernummerEdit=R") << alle;
        // A return the program refuses to build blocks sending; printing names the fault itself.
        QTest::newRow("anmeldung abgelehnt")
            << Aenderung([](Felder& f) { f.AnmeldungFehler = QStringLiteral("Kennzahl 37 darf nicht negativ sein."); })
            << true << false << QStringList() << QString() << alle;
        QTest::newRow("zeitraum 13") << Aenderung([](Felder& f) { f.PeriodeCombo = QStringLiteral("13"); }) << true
                                     << false << QStringList() << QString()
                                     << QStringLiteral("UStVA SVZRB=0 SVZEdit=0 K10=11 K22=11 K26=11 K29=11");
    }
    // Applies the row's change to the complete fields and checks them with the hook lambda. The
    // print action follows DruckBereit, while send and test send need both readiness flags.
    void randfaelle()
    {
        QFETCH(Aenderung, aenderung);
        QFETCH(bool, druck);
        QFETCH(bool, senden);
        QFETCH(QStringList, namen);
        QFETCH(QString, toene);
        QFETCH(QString, optionen);
        Felder f = Vollstaendig();
        aenderung(f);
        // The lambda stands in for the disk lookup: only the path Zertifikat exists.
        const CheckErgebnis e = CheckEingaben(f, [](const QString& p) { return p == Zertifikat; });
        QCOMPARE(e.DruckBereit, druck);
        QCOMPARE(e.SendeBereit, senden);
        QCOMPARE(e.PrintUStVAActionEnabled, druck);
        QCOMPARE(e.ElsterSendenActionEnabled, druck && senden);
        QCOMPARE(e.ElsterTestsendungActionEnabled, druck && senden);
        QCOMPARE(Toene(e, namen), toene);
        QCOMPARE(Optionen(e), optionen);

        // Applying the result and checking again changes nothing.
        Felder g = f;
        // Anwenden writes enabled states, ticks and kind back into g. The second check must yield
        // the same tints and options, and NachUStVAVerschoben must be false, even for "periode 41
        // mit svz", whose first result already turned SVZ into UStVA.
        e.Anwenden(g);
        const CheckErgebnis zweiter = CheckEingaben(g, [](const QString& p) { return p == Zertifikat; });
        QCOMPARE(zweiter.Toenungen, e.Toenungen);
        QCOMPARE(Optionen(zweiter), optionen);
        QVERIFY(!zweiter.NachUStVAVerschoben);
    }

    // What blocks sending beyond the fields is said in words: the refused return, the period the host
    // passed, the office of the 13-digit number, the whole euros of an SVZ typed with cents.
    void sperrgruende()
    {
        // Two reasons at once: the list holds the period reason first, then the refused return,
        // each in its text from TextePruefung.
        Felder f = Vollstaendig();
        f.AnmeldungFehler = QStringLiteral("Kennzahl 37 darf nicht negativ sein.");
        f.PeriodeCombo = QStringLiteral("13");
        const CheckErgebnis e = CheckEingaben(f, [](const QString& p) { return p == Zertifikat; });
        QCOMPARE(e.Sperrgruende,
                 (QStringList{TextePruefung::ZeitraumNichtVerwendbar(QStringLiteral("13")),
                              TextePruefung::AnmeldungAbgelehnt(f.AnmeldungFehler)}));
        // The period reason names the accounting program, as the period comes from there.
        QVERIFY(e.Sperrgruende.first().contains(QStringLiteral("Buchhaltungsprogramm")));

        // A 13-digit number of another office is not only red: the hints name the office code the
        // fields point to.
        Felder amt = Vollstaendig();
        amt.FAElsterSteuernummerEdit = QStringLiteral("2613081508155");
        QVERIFY(CheckEingaben(amt, [](const QString& p) { return p == Zertifikat; })
                    .Hinweise()
                    .join(QString())
                    .contains(QStringLiteral("9181")));

        // Cents are dropped and thousands are separated by dots: "1234,56" gives "1.234 €". An
        // empty string comes back when there are no cents to drop (",00") or the text is no
        // number.
        QCOMPARE(SVZInVollenEuro(QStringLiteral("1234,56")), QStringLiteral("1.234 €"));
        QCOMPARE(SVZInVollenEuro(QStringLiteral("1234567,01")), QStringLiteral("1.234.567 €"));
        QCOMPARE(SVZInVollenEuro(QStringLiteral("1234,00")), QString());
        QCOMPARE(SVZInVollenEuro(QStringLiteral("abc")), QString());
    }

    // A marked field carries a German hint that names it and, for a character, the character.
    void hinweise()
    {
        // Three faults at once, set in a different order than the check reports them.
        Felder f = Vollstaendig();
        f.Unternehmer.Ort = QStringLiteral("Łódź");
        f.Unternehmer.HNr = QStringLiteral("a");
        f.K23CB = true;
        const CheckErgebnis e = CheckEingaben(f, [](const QString& p) { return p == Zertifikat; });
        // The red fields come in the order of the check: house number, town, then the K23 reason.
        QCOMPARE(e.PflichtLeerFelder(),
                 (QStringList{QStringLiteral("PDHNrEdit"), QStringLiteral("PDOrtEdit"),
                              QStringLiteral("Kz23_BegruendungEdit")}));
        // One hint per red field, in the same order; the character hint names the character and
        // its code point.
        QCOMPARE(e.Hinweise(),
                 (QStringList{
                     QStringLiteral(
                         "Die Hausnummer im Feld \"Hausnummer\" muss mit einer Ziffer beginnen (zum Beispiel 12b)."),
                     QStringLiteral("Das Feld \"Ort\" enthält das Zeichen \"Ł\" (U+0141), das ELSTER nicht annimmt."),
                     QStringLiteral(
                         "Kennzahl 23 ist angekreuzt, aber das Feld \"Begründung zu Kennzahl 23\" mit den ergänzenden "
                         "Angaben ist leer.")}));
    }

    // Each filing enables exactly the flag boxes its form has; Kz23 is in all three.
    void merkerJeAnmeldung_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("frei"); // enabled boxes
        // UStVA has all five boxes, DFV only K23, SVZ all except K22.
        QTest::newRow("UStVA") << int(Felder::Anmeldung::UStVA) << QStringLiteral("10,22,23,26,29");
        QTest::newRow("DFV") << int(Felder::Anmeldung::DFV) << QStringLiteral("23");
        QTest::newRow("SVZ") << int(Felder::Anmeldung::SVZ) << QStringLiteral("10,23,26,29");
    }
    void merkerJeAnmeldung()
    {
        QFETCH(int, art);
        QFETCH(QString, frei);
        Felder f = Vollstaendig();
        f.Art = Felder::Anmeldung(art);
        // K23 is ticked with a reason, so it stays valid and can show its enabled state for every
        // filing.
        f.K23CB = true;
        f.Kz23_BegruendungEdit = QStringLiteral("Grund");
        const CheckErgebnis e = CheckEingaben(f, [](const QString& p) { return p == Zertifikat; });
        QStringList ist;
        // Each tuple is the figure number, whether its box is enabled, and whether it is ticked
        // after the check.
        for (const auto& [kz, an, haken] :
             {std::tuple{10, e.K10CBEnabled, e.K10CB}, std::tuple{22, e.K22CBEnabled, e.K22CB},
              std::tuple{23, e.K23CBEnabled, e.K23CB}, std::tuple{26, e.K26CBEnabled, e.K26CB},
              std::tuple{29, e.K29CBEnabled, e.K29CB}}) {
            // Only enabled boxes are collected, in the order 10, 22, 23, 26, 29, which the
            // expected strings follow.
            if (an)
                ist << QString::number(kz);
            // A box the filing lacks loses its tick.
            QCOMPARE(haken, an);
        }
        // The joined numbers must match the row exactly, so an extra enabled box fails as surely
        // as a missing one.
        QCOMPARE(ist.join(QLatin1Char(',')), frei);
    }

    // Kz70: a real day TT.MM.JJJJ of the period's year, only in a return whose form has it; another
    // filing leaves the field aside. A wrong date blocks sending, never printing.
    void kz70_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("frei");       // the field is enabled
        QTest::addColumn<QString>("hinweis"); // empty: in order
        const int u = int(Felder::Anmeldung::UStVA);
        // An empty date is in order and leaves the field normal.
        QTest::newRow("leer") << 2025 << u << QString() << true << QString();
        QTest::newRow("richtig") << 2025 << u << QStringLiteral("01.07.2025") << true << QString();
        // The last day of the year 2026 is accepted when the period falls in 2026.
        QTest::newRow("31.12.2026") << 2026 << u << QStringLiteral("31.12.2026") << true << QString();
        // Blanks around the date are ignored.
        QTest::newRow("blanks ringsum") << 2025 << u << QStringLiteral(" 01.07.2025 ") << true << QString();
        // A year without any form never gets this far in a run; the field stays aside.
        QTest::newRow("jahr ohne formular") << 2028 << u << QStringLiteral("29.02.2028") << false << QString();
        // A date in TT.MM.JJJJ form that is no real day is refused with the same hint as a wrong
        // format.
        QTest::newRow("30. Februar")
            << 2025 << u << QStringLiteral("30.02.2025") << true
            << QStringLiteral("\"30.02.2025\" im Feld \"Wechsel zur Regelbesteuerung am\" ist kein gültiges Datum. Das "
                              "Datum des Wechsels zur Regelbesteuerung wird als TT.MM.JJJJ "
                              "angegeben, zum Beispiel 01.07.2025.");
        // Day and month need their leading zeros: "1.7.2025" is refused.
        QTest::newRow("ohne führende Null")
            << 2025 << u << QStringLiteral("1.7.2025") << true
            << QStringLiteral("\"1.7.2025\" im Feld \"Wechsel zur Regelbesteuerung am\" ist kein gültiges Datum. "
                              "Das Datum des Wechsels zur Regelbesteuerung wird als "
                              "TT.MM.JJJJ angegeben, zum Beispiel 01.07.2025.");
        QTest::newRow("ISO")
            << 2025 << u << QStringLiteral("2025-07-01") << true
            << QStringLiteral(
                   "\"2025-07-01\" im Feld \"Wechsel zur Regelbesteuerung am\" ist kein gültiges Datum. Das Datum "
                   "des Wechsels zur Regelbesteuerung wird als TT.MM.JJJJ angegeben, zum "
                   "Beispiel 01.07.2025.");
        // A date from the year before the period is refused with a hint naming the period's year.
        QTest::newRow("Vorjahr")
            << 2025 << u << QStringLiteral("31.12.2024") << true
            << QStringLiteral(
                   "Das Jahr des Wechsels zur Regelbesteuerung im Feld \"Wechsel zur Regelbesteuerung am\" muss "
                   "das Jahr des Voranmeldungszeitraums sein (2025).");
        // In 2024 the field is disabled, yet a filled date still yields a hint and blocks sending.
        QTest::newRow("2024 ohne Kz70")
            << 2024 << u << QStringLiteral("01.07.2024") << false
            << QStringLiteral("Den Wechsel zur Regelbesteuerung (Feld \"Wechsel zur Regelbesteuerung am\", Kennzahl "
                              "70) gibt es in der Umsatzsteuer-Voranmeldung 2024 nicht, "
                              "erst ab 2025.");
        // An empty field in 2024 needs no hint.
        QTest::newRow("2024 leer") << 2024 << u << QString() << false << QString();
        // A DFV filing ignores the field, even text that is no date.
        QTest::newRow("DFV übergeht es") << 2025 << int(Felder::Anmeldung::DFV) << QStringLiteral("kein Datum") << false
                                         << QString();
    }
    void kz70()
    {
        QFETCH(int, jahr);
        QFETCH(int, art);
        QFETCH(QString, datum);
        QFETCH(bool, frei);
        QFETCH(QString, hinweis);
        Felder f = Vollstaendig();
        f.JahrSE = jahr;
        f.Art = Felder::Anmeldung(art);
        // July is a valid period, so only the date decides readiness.
        f.PeriodeCombo = QStringLiteral("07");
        f.Kz70Edit = datum;
        const CheckErgebnis e = CheckEingaben(f, [](const QString& p) { return p == Zertifikat; });
        QCOMPARE(e.Kz70EditEnabled, frei);
        // The field always gets a tint, even when disabled: Normal without a hint, PflichtLeer
        // with one.
        QCOMPARE(e.FarbeVon(QStringLiteral("Kz70Edit")),
                 std::optional<Farbe>(hinweis.isEmpty() ? Farbe::Normal : Farbe::PflichtLeer));
        QCOMPARE(e.Hinweise(), hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
        QCOMPARE(e.SendeBereit, hinweis.isEmpty());
        // A wrong date never blocks printing.
        QVERIFY(e.DruckBereit);
        Felder g = f;
        e.Anwenden(g);
        // Anwenden carries the enabled state of the field into the fields.
        QCOMPARE(g.Kz70EditEnabled, frei);
    }

    // Without a test hook the certificate is looked up on disk; the red field names are listed in
    // check order for batch mode.
    void zertifikatAufPlatte()
    {
        QTemporaryDir ordner;
        Felder f = Vollstaendig();
        f.AuthFileFNEdit = ordner.filePath(QStringLiteral("zert.pfx"));
        f.Unternehmer.HNr.clear();
        // The one-argument call looks on disk; the temporary folder does not yet hold zert.pfx.
        CheckErgebnis e = CheckEingaben(f);
        QVERIFY(!e.SendeBereit);
        // The missing certificate comes before the missing house number, in check order.
        QCOMPARE(e.PflichtLeerFelder(), (QStringList{QStringLiteral("AuthFileFNEdit"), QStringLiteral("PDHNrEdit")}));

        QFile datei(f.AuthFileFNEdit);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // An empty file is enough for the certificate to count as present.
        datei.close();
        f.Unternehmer.HNr = QStringLiteral("2");
        e = CheckEingaben(f);
        QVERIFY(e.SendeBereit && e.DruckBereit);
        QVERIFY(e.PflichtLeerFelder().isEmpty());
        // The red tint has the colour value 255, 210, 210.
        QCOMPARE(FarbwertVon(Farbe::PflichtLeer), (Farbwert{255, 210, 210}));
    }

    // What the installed ERiC can check: where it lists its check modules, a year without one is not
    // ready to send or check, with a German reason naming the year; printing is not affected.
    void jahrDerEricVersion_data()
    {
        QTest::addColumn<QStringList>("module");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("startfehler");
        QTest::addColumn<bool>("sendeBereit");
        QTest::addColumn<QString>("grund");
        const QStringList bis2025{QStringLiteral("UStVA_2024"), QStringLiteral("UStVA_2025")};
        // The period's year has its module: nothing blocks.
        QTest::newRow("Jahr da") << bis2025 << 2025 << QString() << true << QString();
        // 2026 has no module in the list: sending is blocked, with a reason naming UStVA_2026.
        QTest::newRow("2026 fehlt") << bis2025 << 2026 << QString() << false << QStringLiteral("UStVA_2026");
        // An empty module list sets no limit on the years.
        QTest::newRow("keine Module gelistet") << QStringList() << 2026 << QString() << true << QString();
        // A start error blocks sending whatever the year, and its text becomes the reason.
        QTest::newRow("Start fehlgeschlagen") << QStringList() << 2025 << QStringLiteral("ERiC konnte nicht starten")
                                              << false << QStringLiteral("ERiC konnte nicht starten");
    }
    void jahrDerEricVersion()
    {
        QFETCH(QStringList, module);
        QFETCH(int, jahr);
        QFETCH(QString, startfehler);
        QFETCH(bool, sendeBereit);
        QFETCH(QString, grund);
        Felder f = Vollstaendig();
        f.JahrSE = jahr;
        f.EricDatenartversionen = module;
        f.EricStartfehler = startfehler;
        const CheckErgebnis e = CheckEingaben(f, [](const QString& p) { return p == Zertifikat; });
        QCOMPARE(e.SendeBereit, sendeBereit);
        // Printing stays ready in every row, so both send actions follow the send readiness alone.
        QCOMPARE(e.ElsterSendenActionEnabled, sendeBereit);
        QCOMPARE(e.ElsterTestsendungActionEnabled, sendeBereit);
        QVERIFY(e.DruckBereit);
        // No field is to blame.
        QVERIFY(e.PflichtLeerFelder().isEmpty());
        // A reason exists exactly when sending is blocked.
        QCOMPARE(e.Sperrgruende.isEmpty(), grund.isEmpty());
        if (!grund.isEmpty())
            QVERIFY2(e.Sperrgruende.join(QLatin1Char(' ')).contains(grund),
                     qPrintable(e.Sperrgruende.join(QLatin1Char(' '))));
        // For the missing year the first reason names the year itself.
        if (jahr == 2026 && !sendeBereit)
            QVERIFY(e.Sperrgruende.first().contains(QStringLiteral("2026")));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestCheckEingaben)
#include "test_checkeingaben.moc"
