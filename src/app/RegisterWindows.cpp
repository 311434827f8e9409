/*
 * Fills the window registry with a factory for each window name, so that a window is created when
 * its factory runs and not at registration. The two add() helpers pass the factory on and record
 * the name in one shared list, which RegisteredWindowNames() hands out. The entry screens'
 * factories keep a reference to their form descriptor, so the descriptors must stay in place for
 * as long as such a window can be loaded.
 */
#include "app/RegisterWindows.h"

#include "app/frmAbout.h"
#include "app/frmArchive.h"
#include "app/frmBackground.h"
#include "app/frmInstructions.h"
#include "app/frmOpen.h"
#include "app/frmQuickHelp.h"
#include "app/frmRollOverMsg.h"
#include "app/frmSearch.h"
#include "app/frmTutorial.h"
#include "efile/ui/frmEfileGuide.h"
#include "efile/ui/frmTaxEfile.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/screen/FormEntryScreen.h"
#include "forms/w2/ui/frmW2.h"
#include "forms/w2c/ui/frmW2C.h"
#include "import/ui/frmDataImportPrep.h"
#include "import/ui/frmImportDemo.h"
#include "import/ui/frmImportVexa.h"
#include "payers/ui/frmCompany.h"
#include "platform/ui/Forms.h"
#include "printing/ui/frmTaxPrint.h"
#include "printing/ui/frmTaxPrinter.h"
#include "recipients/ui/frmEmpTaxForm.h"
#include "recipients/ui/frmEmployees.h"
#include "reports/ui/frmPayeesErr.h"
#include "reports/ui/frmPrintCriteria.h"
#include "transmittals/ui/frm1096.h"
#include "transmittals/ui/frmW3.h"
#include "transmittals/ui/frmW3C.h"

using namespace Qt::StringLiterals;

namespace {

// A local static is built on first use, so the list is ready whenever the first add() comes;
// writer and reader get the same object.
QStringList& registeredNames()
{
    static QStringList names;
    return names;
}

void add(const QString& name, Forms::Factory factory)
{
    // The factory is passed on at every call, but the name is listed once: a second add() for
    // "frmOpen" leaves the list, and the name's place in it, unchanged.
    Forms::registerFactory(name, std::move(factory));
    if (!registeredNames().contains(name))
        registeredNames() << name;
}

// Each run of the factory makes another T without arguments. A window whose constructor needs some
// must use the overload above with its own lambda, as the entry screens do.
template <class T> void add(const QString& name)
{
    add(name, [] { return new T; });
}

} // namespace

// One line a window, under the window's name; add() also lists the name in RegisteredWindowNames.
void RegisterWindows()
{
    add<frmBackground>(u"frmBackground"_s);
    add<frmQuickHelp>(u"frmQuickHelp"_s);
    add<frmTutorial>(u"frmTutorial"_s);
    add<frmRollOverMsg>(u"frmRollOverMsg"_s);
    add<frmSearch>(u"frmSearch"_s);
    add<frmAbout>(u"frmAbout"_s);
    add<frmInstructions>(u"frmInstructions"_s);
    add<frmOpen>(u"frmOpen"_s);
    add<frmCompany>(u"frmCompany"_s);
    add<frmArchive>(u"frmArchive"_s);
    add<frmEmployees>(u"frmEmployees"_s);
    add<frmEmpTaxForm>(u"frmEmpTaxForm"_s);
    add<frmDataList>(u"frmDataList"_s);
    // The family's entry screens, one per window name, from the descriptors that list their boxes,
    // each judged by its form's rules.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!form.boxes.empty() && !form.transmittal && !form.ownScreen)
            add(form.windowName, [&form] { return new FormEntryScreen(form, vexa::forms::rulesFor(form)); });
    add<frmW2>(u"frmW2"_s);
    add<frmW2C>(u"frmW2C"_s);
    add<frmW3>(u"frmW3"_s);
    add<frmW3C>(u"frmW3C"_s);
    add<frm1096>(u"frm1096"_s);
    add<frmDataImportPrep>(u"frmDataImportPrep"_s);
    add<frmPrintCriteria>(u"frmPrintCriteria"_s);
    add<frmPayeesErr>(u"frmPayeesErr"_s);
    add<frmTaxEfile>(u"frmTaxEfile"_s);
    add<frmEfileGuide>(u"frmEfileGuide"_s);
    add<frmTaxPrint>(u"frmTaxPrint"_s);
    add<frmTaxPrinter>(u"frmTaxPrinter"_s);
    add<frmImportDemo>(u"frmImportDemo"_s);
    add<frmImportVexa>(u"frmImportVexa"_s);
}

// Empty until RegisterWindows() has run.
const QStringList& RegisteredWindowNames()
{
    return registeredNames();
}
