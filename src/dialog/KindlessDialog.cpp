#include "dialog/KindlessDialog.h"

#include "dialog/Layout.h"

namespace lv {

DialogDescription kindlessDialog(const QString& formName, const QString& caption, const QString& sourceListName,
                                 const QStringList& sources) {
    DialogDescription d;
    d.formName = formName;
    d.caption = caption;
    d.clientWidth = 4680;
    d.clientHeight = 3195;
    d.sourceListName = sourceListName;
    d.sources = sources;
    d.layout = transitionLayout(sourceListName, 1920);
    d.apply = kindlessApply();
    d.done = DoneCalls::PointerThenUnlock;
    d.platformButtons = true;
    return d;
}

}  // namespace lv
