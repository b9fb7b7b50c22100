#pragma once
// The panel's one table: its categories in the order it lists them, each with its entries in their order and
// what each opens or runs. The category lists and the dispatch both read it; an entry's text is typed here
// alone.
#include "panel/Dispatch.h"

#include <vector>

namespace lv {

struct Category {
    QString name;
    std::vector<DispatchRow> rows;
};

const std::vector<Category>& categories();

// The entries that a menu item reaches as well.
inline const QString kStoredAnimationsEntry = QStringLiteral("Stored Animations");
inline const QString kCombineEntry = QStringLiteral("Combine with Stored");
inline const QString kCompositeEntry = QStringLiteral("Composite with Stored");
inline const QString kExportAnimGifEntry = QStringLiteral("Export To AnimGif");

}  // namespace lv
