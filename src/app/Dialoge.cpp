/*
 * Gives the Dialoge interface its defaulted destructor, defined out of line.
 */
#include "app/Dialoge.h"

Dialoge::~Dialoge() = default;
