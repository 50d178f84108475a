#include "accessibilitymends.h"

// Windows screen readers hear Qt's UI Automation bridge, which needs no mends,
// and there is no accessibility bus to prepare.
void InstallAccessibilityMends() {}

void PrepareAccessibilityBus() {}
