/*
 * Finds windows by their registry name and casts them to the interface callers need; a name
 * holding another kind of window gives null.
 */
#include "common/ui/SharedWindows.h"

#include "common/DataListWindow.h"
#include "platform/ui/Forms.h"

#include <QWidget>

using namespace Qt::StringLiterals;

DataListWindow* loadedDataList()
{
    return dynamic_cast<DataListWindow*>(Forms::loaded(u"frmDataList"_s));
}

QWidget* loadRolloverOffer(RolloverOffer::Mode mode)
{
    QWidget* window = Forms::load(u"frmRollOverMsg"_s);
    // A window that is no RolloverOffer is still returned, with no mode set.
    if (auto* offer = dynamic_cast<RolloverOffer*>(window))
        offer->setMode(mode);
    return window;
}
