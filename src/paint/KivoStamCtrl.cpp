// The warp controls' actions and the stamp bar's choice.
#include "graphics/Fatal.h"
#include "paint/KivoDef.h"
#include "paint/KivoSpra.h"
#include "paint/KivoStam.h"
#include "panels/KivoDelt.h"
#include "panels/KivoIntf.h"
#include "panels/KivoSwat.h"
#include "sound/SysSound.h"

namespace morvel {

namespace {

constexpr int16_t SLIDER_SOUND = 132;

} // namespace

// Entries are numbered from 1 to nanix, which leaves 0 free to mean that nothing matches. If two
// entries share a trigger, the lower index wins.
uint16_t Find_Anix(int16_t sheet_id, int16_t offset) {
    for (uint16_t k = 1; k <= merged_anix.nanix; ++k) {
        const a_anix_spec &a = merged_anix.anix[k];
        if (a.trigger_sheet == sheet_id && a.trigger_offset == offset) return k;
    }
    return 0;
}

void Stamp_Select_Anix(int16_t sheet_id, int16_t offset) {
    uint16_t before = g.dv.stamp_anix;
    g.dv.stamp_anix = Find_Anix(sheet_id, offset);
    // Cleared on each selection, so choosing the same stamp again makes its anix unspent.
    g.dv.stamp_anix_spent = false;
    if (g.dv.stamp_anix != 0 && gs.controller != STEALTH)
        Sound_Effect(merged_anix.anix[g.dv.stamp_anix].sound1);
    // Only a change between none and some raises the flag: going from 0 to 3 or from 3 to 0 does,
    // from 3 to 5 does not.
    if ((before == 0) != (g.dv.stamp_anix == 0)) SV_Set_Virtual(SV_CONFIG_BSIDE);
}

void Stamp_Select() {
    Swatch_PostUpdate();
    if (gs.bard[g.dv.curr_bar].stampset == STAMP_STAMPSET) {
        // The custom stamp (image 0) and stamps not installed trigger nothing.
        int16_t offset = 0;
        int16_t id = g.sv.bar_selection[STAMP_BAR];
        // The search writes offset only on a hit, so a stamp that isn't found goes on as sheet 0,
        // offset 0.
        a_msheet *sheet = id == 0 ? nullptr : Stamp_Find_Sheet(STAMP_STAMPSET, id, offset);
        Stamp_Select_Anix(sheet ? sheet->pixt.id : 0, offset);
    }
    if (g.dv.tool_net == SPRAY_TOOL) Spray_Init();
}

void Warp_Slider_Default() {
    g.sv.warp_flipx = g.sv.warp_flipy = g.sv.warp_smooth = false;
    Slider_Default(OPACITY_SLIDER);
    // Relies on the warp sliders being consecutive in a_slider_enum, from size to stretch.
    for (int x = STAMP_SIZE_SLIDER; x <= STAMP_STRETCH_SLIDER; ++x)
        Slider_Default(a_slider_enum(x));
}

void Stamp_Plus2() {
    Slider_SetRel(STAMP_SIZE_SLIDER, 1);
}

void Stamp_Minus2() {
    Slider_SetRel(STAMP_SIZE_SLIDER, -1);
}

// Keeps the angle within -180 to 180 with a single wrap: 170 + 45 = 215 becomes -145, and -170 -
// 45 = -215 becomes 145. Both 180 and -180 are left as they are.
void Stamp_Rotate(int16_t angle) {
    int16_t turned = int16_t(g.sv.slider_vals[STAMP_ROTATE_SLIDER] + angle);
    if (turned > 180) turned = int16_t(turned - 360);
    if (turned < -180) turned = int16_t(turned + 360);
    Slider_SetVal(STAMP_ROTATE_SLIDER, turned);
}

void Stamp_Rotate45_CW() {
    Stamp_Rotate(45);
}

void Stamp_Rotate45_CCW() {
    Stamp_Rotate(-45);
}

void Stamp_Rotate90() {
    Stamp_Rotate(90);
}

void Stamp_FlipX() {
    g.sv.warp_flipx = !g.sv.warp_flipx;
    Swatch_PostUpdate();
}

void Stamp_FlipY() {
    g.sv.warp_flipy = !g.sv.warp_flipy;
    Swatch_PostUpdate();
}

// Returns true when the key was used. The equals key counts as plus, so no shift is needed.
bool Stamp_Size_KeyFilter(const a_keystroke &key) {
    bool bigger = key.charcode == '+' || key.charcode == '=';
    if (!bigger && key.charcode != '-') return false;
    Sound_Effect(SLIDER_SOUND);
    Slider_Click(STAMP_SIZE_SLIDER, bigger);
    return true;
}

} // namespace morvel
