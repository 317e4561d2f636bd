#include "assets.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE may not be used inside a namespace.
static void registerAssets() { Q_INIT_RESOURCE(assets); }

namespace lafrance {

void initAssets() { registerAssets(); }

}  // namespace lafrance
