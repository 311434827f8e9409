#pragma once
// The form types a recipient's form is typed for, and the boxes of an entry screen a test types into
// as the user finds them.
#include "forms/core/FormRegistry.h"
#include "forms/screen/EntryScreenBase.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace vexa::test {

// Every form type typed for a recipient (no transmittal).
inline std::vector<const vexa::forms::FormDescriptor*> recipientForms()
{
    std::vector<const vexa::forms::FormDescriptor*> forms;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!form.transmittal && form.party.hasRecipient())
            forms.push_back(&form);
    return forms;
}

// The recipient's TIN box, by the name it has on the screen's form type.
inline QLineEdit* tinBox(const EntryScreenBase* screen)
{
    for (const char16_t* name : { u"txt_EE_SSN", u"txtSSN", u"txtCorrectSSN" })
        if (QLineEdit* box = screen->box(QString::fromUtf16(name)))
            return box;
    return nullptr;
}

// The first amount box the user can type into, its tab page brought forward by a click on its tab.
inline QLineEdit* amountBox(const EntryScreenBase* screen)
{
    for (const vexa::forms::Box& b : screen->descriptor().boxes) {
        QLineEdit* box = screen->box(b.control);
        if (!box || b.kind != vexa::forms::BoxKind::Amount || box->isReadOnly() || b.layout.width <= 0)
            continue;
        for (QWidget* page = box; page && page != screen; page = page->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(
                    page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(page) >= 0) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
                QCoreApplication::sendPostedEvents();
            }
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace vexa::test
