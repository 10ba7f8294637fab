/*
 * Holds the single tolerance object shared by the whole process.
 */
#include "host/geometry/Tol.h"

namespace cad {

Tol& Tol::global()
{
    // Created on the first call, so static initialisers in other files can use it. Callers get the
    // object itself, and changes through the reference affect later default comparisons.
    static Tol tol;
    return tol;
}

} // namespace cad
