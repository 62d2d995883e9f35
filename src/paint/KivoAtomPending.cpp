// The atoms of tools whose drawing is not built yet. Each is reachable through its tool's
// descriptor and ends in the internal-error hook; the real atom replaces its line here.
#include "paint/KivoAtom.h"

namespace morvel {

void Atom_Eyedropper(a_atom_rec &) {
    Not_Built("the colour dropper");
}

void Atom_Stencil(a_atom_rec &) {
    Not_Built("the stencil tool");
}

} // namespace morvel
