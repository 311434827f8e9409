#include "app/RegisterWindows.h"

#include "app/frmBackground.h"
#include "platform/ui/Forms.h"

// One line a window: Forms::registerFactory(u"frmName"_s, [] { return new frmName; });
void RegisterWindows()
{
    Forms::registerFactory(QStringLiteral("frmBackground"), [] { return new frmBackground; });
}
