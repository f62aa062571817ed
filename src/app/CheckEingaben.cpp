#include "app/CheckEingaben.h"

#include <QFileInfo>

namespace {

class Pruefung {
public:
    explicit Pruefung(CheckErgebnis& aErgebnis) : mErgebnis(aErgebnis) {}

    void Toene(const char* aName, Farbe aFarbe)
    {
        mErgebnis.Toenungen.append({QString::fromLatin1(aName), aFarbe});
    }
    // Required field: missing makes it light red; optional field: missing makes it light yellow.
    void Pflicht(const char* aName, const QString& aWert)
    {
        Toene(aName, aWert.isEmpty() ? Farbe::PflichtLeer : Farbe::Normal);
    }
    void Optional(const char* aName, const QString& aWert)
    {
        Toene(aName, aWert.isEmpty() ? Farbe::Hinweis : Farbe::Normal);
    }

private:
    CheckErgebnis& mErgebnis;
};

bool AlleGefuellt(std::initializer_list<const QString*> aWerte)
{
    for (const QString* w : aWerte)
        if (w->isEmpty())
            return false;
    return true;
}

} // namespace

CheckErgebnis CheckEingaben(const Felder& f, const DateiPruefung& aDateiExistiert)
{
    CheckErgebnis e;
    const auto existiert = [&](const QString& aPfad) {
        return aDateiExistiert ? aDateiExistiert(aPfad) : QFileInfo(aPfad).isFile();
    };
    const int periode = PeriodeComboEintraege().indexOf(f.PeriodeCombo);
    const bool zertifikatDa = !f.AuthFileFNEdit.isEmpty() && existiert(f.AuthFileFNEdit);

    // Readiness: each rule can only take a flag away.
    if (f.FALandIndex < 0 || f.FALandIndex >= f.FALandListe.size())
        e.SendeBereit = false;
    if (f.FAFinanzamtIndex < 0 || f.FAFinanzamtIndex >= f.FAFinanzamtListe.size())
        e.SendeBereit = false;
    if (f.FASteuernummerEdit.isEmpty())
        e.DruckBereit = false;
    if (f.FAElsterSteuernummerEdit.size() != 13)
        e.SendeBereit = false;
    if (f.AuthActiveCB && !zertifikatDa)
        e.SendeBereit = false;
    if (!AlleGefuellt({&f.PDNameEdit, &f.PDVornameEdit, &f.PDStrasseEdit, &f.PDHNrEdit, &f.PDPLZEdit,
                       &f.PDOrtEdit}))
        e.DruckBereit = false;
    if (f.DatenLieferantRB2 && !AlleGefuellt({&f.DLNameEdit, &f.DLStrasseEdit, &f.DLPLZEdit, &f.DLOrtEdit}))
        e.SendeBereit = false;
    if (f.BeraterUseCB
        && !AlleGefuellt({&f.BeraterNameEdit, &f.BeraterVornameEdit, &f.BeraterStrasseEdit, &f.BeraterHNrEdit,
                          &f.BeraterPLZEdit, &f.BeraterOrtEdit}))
        e.DruckBereit = false;
    if (f.ProxyUseCB
        && (f.ProxyHostEdit.isEmpty() || f.ProxyPortEdit < 0 || f.ProxyPortEdit > 65535 || f.ProxyUserEdit.isEmpty()
            || f.ProxyPassword1Edit != f.ProxyPassword2Edit || f.ProxyProtokollCombo.isEmpty()))
        e.SendeBereit = false;
    if (f.PfadFNEdit.isEmpty() || f.JahrSE <= 1990 || f.JahrSE >= 2100)
        e.DruckBereit = false;
    if (!((periode >= 0 && periode <= 11) || (periode >= 14 && periode <= 17)))
        e.SendeBereit = false;

    // Tints; the fields of a switched-off group keep theirs, except the certificate's.
    Pruefung p(e);
    p.Pflicht("FASteuernummerEdit", f.FASteuernummerEdit);
    p.Toene("FAElsterSteuernummerEdit", f.FAElsterSteuernummerEdit.size() == 13 ? Farbe::Normal : Farbe::PflichtLeer);
    if (f.AuthActiveCB) {
        // A stored password is the less safe choice, so a filled field is the one that is marked.
        p.Toene("AuthPasswordEdit", f.AuthPasswordEdit.isEmpty() ? Farbe::Normal : Farbe::Hinweis);
        p.Toene("AuthFileFNEdit", zertifikatDa ? Farbe::Normal : Farbe::PflichtLeer);
    } else {
        p.Toene("AuthPasswordEdit", Farbe::Normal);
        p.Toene("AuthFileFNEdit", Farbe::Normal);
    }
    p.Optional("PDFirmaEdit", f.PDFirmaEdit);
    p.Optional("PDEmailEdit", f.PDEmailEdit);
    p.Optional("PDTelefonEdit", f.PDTelefonEdit);
    p.Pflicht("PDNameEdit", f.PDNameEdit);
    p.Pflicht("PDVornameEdit", f.PDVornameEdit);
    p.Pflicht("PDStrasseEdit", f.PDStrasseEdit);
    p.Pflicht("PDHNrEdit", f.PDHNrEdit);
    p.Pflicht("PDPLZEdit", f.PDPLZEdit);
    p.Pflicht("PDOrtEdit", f.PDOrtEdit);
    if (f.DatenLieferantRB2) {
        p.Pflicht("DLNameEdit", f.DLNameEdit);
        p.Pflicht("DLStrasseEdit", f.DLStrasseEdit);
        p.Pflicht("DLPLZEdit", f.DLPLZEdit);
        p.Pflicht("DLOrtEdit", f.DLOrtEdit);
        p.Optional("DLTelefonEdit", f.DLTelefonEdit);
        p.Optional("DLEMailEdit", f.DLEMailEdit);
    }
    if (f.BeraterUseCB) {
        p.Optional("BeraterFirmaEdit", f.BeraterFirmaEdit);
        p.Optional("BeraterEMailEdit", f.BeraterEMailEdit);
        p.Optional("BeraterTelefonEdit", f.BeraterTelefonEdit);
        p.Pflicht("BeraterNameEdit", f.BeraterNameEdit);
        p.Pflicht("BeraterVornameEdit", f.BeraterVornameEdit);
        p.Pflicht("BeraterStrasseEdit", f.BeraterStrasseEdit);
        p.Pflicht("BeraterHNrEdit", f.BeraterHNrEdit);
        p.Pflicht("BeraterPLZEdit", f.BeraterPLZEdit);
        p.Pflicht("BeraterOrtEdit", f.BeraterOrtEdit);
    }
    if (f.ProxyUseCB) {
        p.Pflicht("ProxyHostEdit", f.ProxyHostEdit);
        p.Pflicht("ProxyUserEdit", f.ProxyUserEdit);
        // A port is 0 to 65535; a stored value that is no number (-1) is shown empty and marked.
        p.Toene("ProxyPortEdit", f.ProxyPortEdit >= 0 && f.ProxyPortEdit <= 65535 ? Farbe::Normal : Farbe::PflichtLeer);
        const Farbe pw = f.ProxyPassword1Edit != f.ProxyPassword2Edit ? Farbe::PflichtLeer
                       : f.ProxyPassword1Edit.isEmpty()             ? Farbe::Hinweis
                                                                    : Farbe::Normal;
        p.Toene("ProxyPassword1Edit", pw);
        p.Toene("ProxyPassword2Edit", pw);
    }

    // Options: the special prepayment only for months, the figure boxes by kind of filing.
    e.OptSVZRBEnabled = periode >= 0 && periode <= 11;
    e.Art = f.Art;
    if (!e.OptSVZRBEnabled && e.Art == Felder::Anmeldung::SVZ) {
        e.Art = Felder::Anmeldung::UStVA;
        e.NachUStVAVerschoben = true;
    }
    e.OptSVZEditEnabled = e.Art == Felder::Anmeldung::SVZ;
    const bool ustva = e.Art == Felder::Anmeldung::UStVA;
    const bool svz = e.Art == Felder::Anmeldung::SVZ;
    e.K10CBEnabled = ustva || svz;
    e.K22CBEnabled = ustva;
    e.K26CBEnabled = ustva || svz;
    e.K29CBEnabled = ustva || svz;
    e.K10CB = e.K10CBEnabled && f.K10CB;
    e.K22CB = e.K22CBEnabled && f.K22CB;
    e.K26CB = e.K26CBEnabled && f.K26CB;
    e.K29CB = e.K29CBEnabled && f.K29CB;

    e.PrintUStVAActionEnabled = e.DruckBereit;
    e.ElsterSendenActionEnabled = e.SendeBereit && e.DruckBereit;
    e.ElsterTestsendungActionEnabled = e.SendeBereit && e.DruckBereit;
    return e;
}

std::optional<Farbe> CheckErgebnis::FarbeVon(const QString& aName) const
{
    for (const Toenung& t : Toenungen)
        if (t.Name == aName)
            return t.Wert;
    return std::nullopt;
}

QStringList CheckErgebnis::PflichtLeerFelder() const
{
    QStringList namen;
    for (const Toenung& t : Toenungen)
        if (t.Wert == Farbe::PflichtLeer)
            namen.append(t.Name);
    return namen;
}

void CheckErgebnis::Anwenden(Felder& aFelder) const
{
    aFelder.OptSVZRBEnabled = OptSVZRBEnabled;
    aFelder.Art = Art;
    aFelder.OptSVZEditEnabled = OptSVZEditEnabled;
    aFelder.K10CBEnabled = K10CBEnabled;
    aFelder.K22CBEnabled = K22CBEnabled;
    aFelder.K26CBEnabled = K26CBEnabled;
    aFelder.K29CBEnabled = K29CBEnabled;
    aFelder.K10CB = K10CB;
    aFelder.K22CB = K22CB;
    aFelder.K26CB = K26CB;
    aFelder.K29CB = K29CB;
}
