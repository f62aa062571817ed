#include "basis/Dialoge.h"

Dialoge::~Dialoge() = default;
