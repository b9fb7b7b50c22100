/*
 * Looks a text up among the rows: the menu's own row first, then each category's rows in order,
 * the first match winning.
 */
#include "panel/Dispatch.h"

#include "exchange/ImportGif.h"
#include "panel/Mainfrm.h"
#include "panel/PanelTable.h"

namespace lv {

const DispatchRow* findRow(const QString& entry) {
    // Built once, on the first call.
    static const DispatchRow openAnimGif =
        actionRow(kOpenAnimGifMenu, [](Mainfrm& m) { Import_Anim_Gif_Direct(*m.TempPic); });
    if (entry == openAnimGif.entry) return &openAnimGif;
    for (const Category& c : categories())
        for (const DispatchRow& r : c.rows)
            if (r.entry == entry) return &r;
    return nullptr;
}

}  // namespace lv
