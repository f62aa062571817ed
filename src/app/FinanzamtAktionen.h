#pragma once
// The window's actions that run ERiC calls on the settings snapshot: the state and office lists, the
// office data, the ELSTER tax number, and the certificate check.

#include "basis/Dialoge.h"
#include "basis/Felder.h"
#include "eric/EricAdapter.h"

#include <cstdint>

int32_t GetLaenderAction(EricAdapter& aEric, Felder& aFelder);   // fills FALandListe (selection cleared)
int32_t GetAemterAction(EricAdapter& aEric, Felder& aFelder);    // fills FAFinanzamtListe for the selected state
int32_t GetFinanzamtAction(EricAdapter& aEric, Felder& aFelder); // fills the FA* office fields for the selected office
// Fills FAElsterSteuernummerEdit; with no state or office selected it calls nothing and shows an error box.
int32_t FASteuernummerEditClickBtn(EricAdapter& aEric, Felder& aFelder);

// The office data as the controls of the tax office page show them; FAOeffnungszeitenEdit gets one line
// per opening-time entry and per ";"-separated part, lines separated by "\n".
void SchreibeFinanzamtsdaten(const tFinanzamtsdatenstruktur& aDaten, Felder& aFelder);

// "Zertifikat prüfen" with AuthFileFNEdit and AuthPasswordEdit.
// Asks for the PIN when the password field is empty; a cancelled prompt checks nothing (empty Text).
Zertifikatspruefung CheckZertifikatAction(EricAdapter& aEric, const Felder& aFelder, Dialoge& aDialoge);
