/*
 * Turns a lesson's stored weights and a question's review history into that question's replayed
 * schedule.
 */
#include "herhaalschema.h"

#include <algorithm>

namespace kw {

Gewichten gewichtenVan(const Leerschema &schema)
{
    Gewichten g;
    // A set of any other size is ignored, as is a full set that bruikbaar refuses; both fall back
    // to the defaults.
    if (schema.gewichten.size() == g.w.size()) {
        Gewichten eigen;
        std::copy(schema.gewichten.begin(), schema.gewichten.end(), eigen.w.begin());
        if (bruikbaar(eigen))
            return eigen;
    }
    return g;
}

Schema schemaVan(const Opgave &o, bool andersom, const Model &model, double retentie, Leerdagen &dagen,
                 std::vector<Herhaling> &buffer)
{
    const Geschiedenis &h = o.Herhalingen[andersom ? 1 : 0];
    if (h.leeg())
        return {};
    // Copied into the caller's buffer, which herspeel works on.
    buffer.assign(h.begin(), h.end());
    return herspeel(buffer, model, retentie, zaadBasis(gesteldeVraag(o, andersom), verwachtAntwoord(o, andersom)),
                    dagen);
}

} // namespace kw
