// The tax-form printer window over a scripted set of printers, driven with the keyboard and its
// buttons: what it preselects, what OK keeps, and that backing out keeps nothing.
#include "printing/ui/frmTaxPrinter.h"

#include "common/reports/ReportRunners.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/vb/vb.h"

#include "support/QtPrinters.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;
using vexa::report::PrinterEntry;

namespace {

// The fixture replaces what the window reads from outside: the printer list and default printer
// come from its members, and the saved choice lives in a temporary folder. A test sets those
// members, opens the window, then checks two results separately: the name stored in the settings
// and the printer held by morvconst for the running program. The source reads the members at each
// call, so a test can change them between two openings. Key presses go to the focused widget, so
// the window must be open and active first.
class TaxPrinterWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
        Forms::reset();
        Forms::registerFactory(u"frmTaxPrinter"_s, [] { return new frmTaxPrinter; });
        // Both lambdas hold this fixture's pointer, so TearDown has to replace the source before
        // the fixture is gone.
        frmTaxPrinter::setPrinterSource({ [this] {
                                             // A set failure wins over the list: with failure = 5
                                             // the listing throws error 5, whatever printers
                                             // holds.
                                             if (failure)
                                                 throw vexa::vb::VbError(*failure);
                                             return printers;
                                         },
            [this] { return systemDefault; } });
        // The chosen printer outlives a single test, so it is cleared here and again in TearDown.
        morvconst::setTaxFormPrinter(std::nullopt);
    }
    void TearDown() override
    {
        // Windows go first, while the printer source they were given still points at a living
        // fixture.
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        frmTaxPrinter::setPrinterSource({});
        morvconst::setTaxFormPrinter(std::nullopt);
    }

    frmTaxPrinter* open()
    {
        auto* w = qobject_cast<frmTaxPrinter*>(Forms::load(u"frmTaxPrinter"_s));
        if (w) {
            w->show();
            // Without an active window QApplication::focusWidget() is null, and press() would have
            // no target.
            QApplication::setActiveWindow(w);
        }
        return w;
    }
    static QSettings settings()
    {
        // Each call builds a fresh object, because setPath does not affect existing ones. The
        // temporary writes its pending changes when it is destroyed, so a value set by save() is
        // stored by the end of that statement.
        return QSettings(QSettings::UserScope, vexa::prompts::programTitle(), vexa::prompts::programTitle());
    }
    // A missing key reads as an empty string, which the tests take as nothing kept.
    static QString saved() { return settings().value(vexa::report::taxFormPrinterKey()).toString(); }
    static void save(const QString& name) { settings().setValue(vexa::report::taxFormPrinterKey(), name); }
    static bool closed()
    {
        settle();
        return Forms::loaded(u"frmTaxPrinter"_s) == nullptr;
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    const PrinterEntry office { u"Office"_s, u"Office Laser 4000"_s, {} };
    const PrinterEntry forms { u"Forms"_s, u"Forms Inkjet"_s, {} };
    const PrinterEntry labels { u"Labels"_s, u"Label Writer"_s, {} };
    // Members are initialised in declaration order, so this list and the default below must stay
    // after the entries they copy.
    QList<PrinterEntry> printers { office, forms, labels };
    std::optional<PrinterEntry> systemDefault = office;
    std::optional<int> failure;
    vexa::test::TestPrompts prompts;
    QTemporaryDir user;
};

TEST_F(TaxPrinterWindow, FirstUseOffersTheDefaultPrinterAndOkKeepsTheChoice)
{
    frmTaxPrinter* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Printer For Tax Forms Printing"_s);
    EXPECT_FALSE(w->cboPrinters->isEditable());
    // The queues, and last the PDF file.
    ASSERT_EQ(w->cboPrinters->count(), 4);
    EXPECT_EQ(w->cboPrinters->itemText(2), u"Labels"_s);
    EXPECT_EQ(w->cboPrinters->itemText(3), u"PDF file"_s);
    EXPECT_EQ(w->cboPrinters->currentText(), u"Office"_s);
    // Opening chooses nothing yet.
    EXPECT_FALSE(morvconst::TaxFormPrinter());
    EXPECT_TRUE(saved().isEmpty());

    ASSERT_EQ(QApplication::focusWidget(), w->cboPrinters);
    // One step down from Office at index 0 selects Forms at index 1.
    press(Qt::Key_Down);
    click(w->cmdOK);
    EXPECT_TRUE(closed());
    EXPECT_EQ(saved(), u"Forms"_s);
    EXPECT_EQ(morvconst::TaxFormPrinter(), forms);

    // The next opening offers the kept choice, even where another printer became the default.
    systemDefault = labels;
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboPrinters->currentText(), u"Forms"_s);
    // Return in the printer box accepts the window just as a click on OK does.
    press(Qt::Key_Return);
    EXPECT_TRUE(closed());
    EXPECT_EQ(saved(), u"Forms"_s);
}

TEST_F(TaxPrinterWindow, CancelEscapeAndTheCloseBoxKeepThePrinterAndTheSetting)
{
    save(u"Labels"_s);
    // The printer in use differs from the saved name, and both differ from the row selected below,
    // so a mix-up of any two would show.
    morvconst::setTaxFormPrinter(office);
    const std::function<void(frmTaxPrinter*)> backOuts[] = {
        [](frmTaxPrinter* w) { click(w->cmdCancel); },
        [](frmTaxPrinter*) { press(Qt::Key_Escape); },
        [](frmTaxPrinter* w) { w->close(); },
    };
    for (const auto& backOut : backOuts) {
        frmTaxPrinter* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cboPrinters->currentText(), u"Labels"_s);
        // Moves from index 2 to index 1, so that each way out has a changed selection to discard.
        press(Qt::Key_Up);
        EXPECT_EQ(w->cboPrinters->currentText(), u"Forms"_s);
        backOut(w);
        EXPECT_TRUE(closed());
        EXPECT_EQ(saved(), u"Labels"_s);
        EXPECT_EQ(morvconst::TaxFormPrinter(), office);
    }
}

TEST_F(TaxPrinterWindow, WithNoPrinterToOfferOkAsksForOneAndKeepsNothing)
{
    // A kept printer that was removed, and no kept printer with no default printer: the list
    // offers the printers and nothing is chosen.
    for (const bool removed : { true, false }) {
        SCOPED_TRACE(removed ? "removed" : "no default");
        if (removed) {
            // The default printer is still Office in this pass: a saved name that is not listed
            // selects nothing rather than falling back to the default.
            save(u"Old Plotter"_s);
        } else {
            settings().remove(vexa::report::taxFormPrinterKey());
            systemDefault.reset();
        }
        // A known printer in use, so that a refused OK which changed or cleared it would be
        // noticed.
        morvconst::setTaxFormPrinter(labels);
        frmTaxPrinter* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cboPrinters->count(), 4);
        EXPECT_EQ(w->cboPrinters->currentIndex(), -1);
        prompts.expectMsgBox(u"Please select a printer that you \r\nwould like to use for Vexa."_s,
            vexa::prompts::vbOK, vexa::prompts::programTitle());
        click(w->cmdOK);
        EXPECT_FALSE(closed());
        EXPECT_EQ(saved(), removed ? u"Old Plotter"_s : QString());
        EXPECT_EQ(morvconst::TaxFormPrinter(), labels);
        click(w->cmdCancel);
        EXPECT_TRUE(closed());
    }

    // No printer at all, or the printers cannot be read: the window says so and stays open, offering
    // the PDF file only.
    const struct {
        std::optional<int> failure;
        QString message;
    } cases[] = {
        { std::nullopt, u"Please check your printer setup for Vexa."_s },
        { 91, u"Please check your printer setup for Vexa."_s },
        { 5, u"Error # 5 - Invalid procedure call or argument"_s },
    };
    printers.clear();
    for (const auto& c : cases) {
        failure = c.failure;
        // Queued before open(), since this message appears while the window is opening; the
        // request to select a printer follows only on OK.
        prompts.expectMsgBox(c.message, vexa::prompts::vbOK, vexa::prompts::programTitle());
        frmTaxPrinter* w = open();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->cboPrinters->count(), 1);
        EXPECT_EQ(w->cboPrinters->itemText(0), u"PDF file"_s);
        EXPECT_EQ(w->cboPrinters->currentIndex(), -1);
        prompts.expectMsgBox(u"Please select a printer that you \r\nwould like to use for Vexa."_s,
            vexa::prompts::vbOK, vexa::prompts::programTitle());
        click(w->cmdOK);
        click(w->cmdCancel);
        EXPECT_TRUE(closed());
        EXPECT_EQ(morvconst::TaxFormPrinter(), labels);
    }
}

TEST_F(TaxPrinterWindow, WithoutAQueueThePdfFileIsChosenAndKept)
{
    printers.clear();
    systemDefault.reset();
    prompts.expectMsgBox(u"Please check your printer setup for Vexa."_s, vexa::prompts::vbOK);
    frmTaxPrinter* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(QApplication::focusWidget(), w->cboPrinters);
    // From no selection (-1) one step down reaches index 0, the PDF entry, as there are no queues
    // before it.
    press(Qt::Key_Down);
    EXPECT_EQ(w->cboPrinters->currentText(), u"PDF file"_s);
    click(w->cmdOK);
    EXPECT_TRUE(closed());
    EXPECT_EQ(saved(), u"PDF file"_s);
    ASSERT_TRUE(morvconst::TaxFormPrinter());
    EXPECT_TRUE(morvconst::TaxFormPrinter()->pdfFile);
    EXPECT_TRUE(morvconst::PrintsToPdfFile());

    // Kept: the next opening offers it again, also once a queue is installed.
    printers = { office };
    // Office now takes index 0 and the PDF entry moves to 1, so the choice is found again by its
    // saved name, not its position.
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboPrinters->currentText(), u"PDF file"_s);
    click(w->cmdCancel);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(morvconst::PrintsToPdfFile());
}

} // namespace
